/*
 * Drives the store with a queue of touches. LateUpdate either plays the next entry of gesture_,
 * one per frame, or waits until the store has been at rest for thinkSeconds and then calls Step.
 * Step fixes a goal at the start of a visit, drags towards it and then taps play, buy or watch.
 * Tap and DragTowards only fill the queue, so their effect is seen by a later Step, which reads
 * the store afresh. Closing the store ends the visit, and the next one chooses a new goal.
 */
#include "app/StoreBot.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/services/AdService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "game/progress/DataManager.h"
#include "game/store/NewStoreUIButtons.h"
#include "game/store/StoreItemSettings.h"
#include "game/store/StoreUI.h"
#include "game/store/StoreUI2.h"
#include "game/store/StoreUI2Item.h"
#include "game/store/StoreUIItemUnlocker.h"

namespace app {

using Reachling::UI::StoreUI;
using Reachling::UI::StoreUI2;
using Reachling::UI::StoreUIItemUnlocker;

namespace {

// Null means either an index out of range or an item without an unlocker. The second case counts
// as not locked, so CanPlay has to check the range itself.
const StoreUIItemUnlocker* UnlockerAt(const StoreUI2& carousel, int index) {
    if (index < 0 || index >= carousel.itemCount()) {
        return nullptr;
    }
    const Reachling::UI::StoreUI2Item* item = carousel.allCharacters[index].Get();
    return item ? item->storeItemUnlocker.Get() : nullptr;
}

int CrystalBalance(engine::Engine& engine) {
    auto* data = engine.FindObjectOfType<Reachling::Data::DataManager>();
    return data ? data->crystalCount : 0;
}

}  // namespace

// A text that matches nothing leaves out as it was, so AddStoreBot stays at Keep for an empty
// choice.
bool ParseBotStore(std::string_view text, BotStore& out) {
    const std::pair<std::string_view, BotStore> names[] = {
        {"keep", BotStore::Keep}, {"cycle", BotStore::Cycle}, {"buy", BotStore::Buy}};
    for (const auto& [name, value] : names) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    return false;
}

void AddStoreBot(engine::GameObject& object, const std::string& botStore,
                 const std::string& botAds) {
    StoreBot& bot = object.AddComponent<StoreBot>();
    ParseBotStore(botStore, bot.choice);
    ParseBotAds(botAds, bot.ads);
}

// Takes the midpoint of corners 0 and 2, which must be diagonally opposite. out is written only
// when the result is true.
bool ScreenCentre(const engine::RectTransform& rect, engine::Vector2& out) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Canvas* canvas = rect.GetComponentInParent<engine::Canvas>();
    if (!canvas) {
        return false;
    }
    // The root canvas decides the mapping, even for a rect under a nested canvas: an overlay's
    // world coordinates are used directly as pixels, while the other modes are projected through
    // the canvas's camera, or the main camera when it has none.
    const engine::Canvas& root = canvas->rootCanvas();
    if (root.renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay) {
        out = centre.xy();
        return true;
    }
    const engine::Camera* camera =
        root.worldCamera ? root.worldCamera.Get() : engine::Camera::main();
    if (!camera) {
        return false;
    }
    out = camera->WorldToScreenPoint(centre).xy();
    return true;
}

bool StoreBot::CanPlay(int index) const {
    const StoreUI2* carousel = StoreUI2::Instance();
    const StoreUIItemUnlocker* unlocker = carousel ? UnlockerAt(*carousel, index) : nullptr;
    return carousel && index >= 0 && index < carousel->itemCount() &&
           (!unlocker || !unlocker->isLocked);
}

// False for an item that is already unlocked, so ChooseGoal asks CanPlay as well. An advertisement
// offer counts for both Watch and Skip, but not for None.
bool StoreBot::CanUnlock(int index) const {
    const StoreUI2* carousel = StoreUI2::Instance();
    const StoreUIItemUnlocker* unlocker = carousel ? UnlockerAt(*carousel, index) : nullptr;
    if (!unlocker || !unlocker->isLocked) {
        return false;
    }
    bool affordable =
        unlocker->offersCrystals() && CrystalBalance(engine()) >= unlocker->crystalPrice();
    return affordable || (ads != BotAds::None && unlocker->offersAds());
}

int StoreBot::ChooseGoal() const {
    const StoreUI2* carousel = StoreUI2::Instance();
    int current = carousel ? carousel->selectedIndex() : -1;
    int count = carousel ? carousel->itemCount() : 0;
    if (current < 0 || count == 0) {
        return current;
    }
    switch (choice) {
        case BotStore::Keep:
            return current;
        case BotStore::Cycle:
            // Tries the items after the current one and wraps round: with 5 items and current 3
            // the order is 4, 0, 1, 2. Stopping before count leaves out the current item, which is
            // the fallback.
            for (int step = 1; step < count; ++step) {
                int index = (current + step) % count;
                if (CanPlay(index) || CanUnlock(index)) {
                    return index;
                }
            }
            return current;
        case BotStore::Buy: {
            int balance = CrystalBalance(engine());
            int cheapest = -1;
            // The strict comparison keeps the first of equal prices: with 300 crystals and locked
            // items at 500, 200 and 200, the second item wins. cheapest is set only to an index
            // whose unlocker was found, so it is dereferenced without a check.
            for (int index = 0; index < count; ++index) {
                const StoreUIItemUnlocker* unlocker = UnlockerAt(*carousel, index);
                if (unlocker && unlocker->isLocked && unlocker->offersCrystals() &&
                    unlocker->crystalPrice() <= balance &&
                    (cheapest < 0 ||
                     unlocker->crystalPrice() < UnlockerAt(*carousel, cheapest)->crystalPrice())) {
                    cheapest = index;
                }
            }
            return cheapest >= 0 ? cheapest : current;
        }
    }
    return current;
}

void StoreBot::Record(const char* action, int index, engine::Vector2 from,
                      engine::Vector2 to) const {
    if (!engine::Trace::IsOpen()) {
        return;
    }
    const StoreUI2* carousel = StoreUI2::Instance();
    const Reachling::UI::StoreUI2Item* item =
        carousel && index >= 0 && index < carousel->itemCount()
            ? carousel->allCharacters[index].Get()
            : nullptr;
    engine::Trace::Record("bot_store", {{"action", action},
                                        {"item", item ? item->gameObject().name() : ""},
                                        {"index", index},
                                        {"from", {std::round(from.x), std::round(from.y)}},
                                        {"to", {std::round(to.x), std::round(to.y)}}});
}

// Both touches are at the same point but go out on separate frames, as a press and a release. A
// missing button or a canvas that cannot be seen queues nothing, and Step gets another turn after
// the next wait.
void StoreBot::Tap(const engine::RectTransform* button, const char* action) {
    engine::Vector2 at;
    if (!button || !ScreenCentre(*button, at)) {
        return;
    }
    Record(action, StoreUI2::Instance() ? StoreUI2::Instance()->selectedIndex() : -1, at, at);
    gesture_ = {{engine::TouchEventType::TouchStart, at}, {engine::TouchEventType::TouchUp, at}};
    nextTouch_ = 0;
}

// Moves to a direct neighbour and does not wrap: from item 1 to goal 4 it drags to 2, and later
// steps go on from whatever is selected by then.
void StoreBot::DragTowards(int index) {
    StoreUI2* carousel = StoreUI2::Instance();
    int current = carousel ? carousel->selectedIndex() : -1;
    if (current < 0 || index == current) {
        return;
    }
    int next = current + (index > current ? 1 : -1);
    const auto* from = carousel->allCharacters[current].Get();
    const auto* to = carousel->allCharacters[next].Get();
    const engine::ScrollSnap* snap = carousel->scrollSnap.Get();
    const auto* fromRect = from ? from->GetComponent<engine::RectTransform>() : nullptr;
    const auto* toRect = to ? to->GetComponent<engine::RectTransform>() : nullptr;
    const auto* snapRect = snap ? snap->GetComponent<engine::RectTransform>() : nullptr;
    engine::Vector2 a, b, centre;
    if (!fromRect || !toRect || !snapRect || !ScreenCentre(*fromRect, a) ||
        !ScreenCentre(*toRect, b) || !ScreenCentre(*snapRect, centre)) {
        return;
    }
    // The finger takes the next item and pulls it to where the current one rests.
    engine::Vector2 pull{a.x - b.x, 0};
    // With the current item at x 500 and the next at 800, pull is -300 and the finger goes from
    // 800 to 500. The height comes from the scroll area's centre, so the drag stays level.
    engine::Vector2 start{b.x, centre.y};
    Record("drag", next, start, start + pull);
    gesture_.clear();
    gesture_.push_back({engine::TouchEventType::TouchStart, start});
    // Counting from 1 to dragFrames makes the last move land on start + pull; with 12 frames and a
    // pull of -300, each move is 25 pixels to the left.
    for (int frame = 1; frame <= dragFrames; ++frame) {
        gesture_.push_back({engine::TouchEventType::TouchMove,
                            start + pull * (static_cast<float>(frame) / dragFrames)});
    }
    // A None entry sends no touch but still uses up a frame in LateUpdate, which is what holds the
    // finger still.
    for (int frame = 0; frame < holdFrames; ++frame) {
        gesture_.push_back({engine::TouchEventType::None, start + pull});
    }
    gesture_.push_back({engine::TouchEventType::TouchUp, start + pull});
    nextTouch_ = 0;
}

void StoreBot::Step() {
    StoreUI* store = StoreUI::Instance();
    StoreUI2* carousel = StoreUI2::Instance();
    Reachling::UI::NewStoreUIButtons* buttons = store ? store->storeUIButtons.Get() : nullptr;
    if (!carousel || !buttons) {
        return;
    }
    // visiting_ is cleared only when the store stops showing, so the goal and the counters outlast
    // an advertisement shown during the visit.
    if (!visiting_) {
        visiting_ = true;
        start_ = carousel->selectedIndex();
        goal_ = ChooseGoal();
        adPresses_ = 0;
        steps_ = 0;
    }
    // A store that ignores the finger keeps the bot trying; say so once, in the log and the
    // trace, instead of trying in silence.
    if (++steps_ == kStepsBeforeStuck) {
        engine::Log::Warning("Store bot: the store has not let the bot play after " +
                                 std::to_string(kStepsBeforeStuck) + " touches",
                             this);
    }
    int current = carousel->selectedIndex();
    if (current != goal_) {
        DragTowards(goal_);
        return;
    }
    // If the play button is not shown yet, nothing is queued and the next step looks again.
    const StoreUIItemUnlocker* unlocker = UnlockerAt(*carousel, current);
    if (!unlocker || !unlocker->isLocked) {
        if (buttons->playButton.isShown()) {
            Tap(buttons->playButton.rectTransform.Get(), "play");
        }
        return;
    }
    if (unlocker->offersCrystals() && CrystalBalance(engine()) >= unlocker->crystalPrice() &&
        buttons->crystalButton.isShown()) {
        Tap(buttons->crystalButton.rectTransform.Get(), "buy");
        return;
    }
    // Each advertisement is its own press; a few more than the count allow for ones that fail.
    if (ads != BotAds::None && unlocker->offersAds() && buttons->adsButton.isShown() &&
        adPresses_ < unlocker->itemSettings->adCount + 2) {
        ++adPresses_;
        Tap(buttons->adsButton.rectTransform.Get(), "watch");
        return;
    }
    // Nothing unlocks it: back to the character the bot came with.
    goal_ = CanPlay(start_) ? start_ : 0;
    // After a fall back to item 0, start_ follows, so later fallbacks test item 0 and not the
    // locked one.
    start_ = goal_;
}

void StoreBot::LateUpdate() {
    engine::Input& input = engine().input();
    // A gesture runs to its end before the store is looked at again, so the finger is lifted even
    // if the store closes halfway through a drag.
    if (nextTouch_ < gesture_.size()) {
        const Touch& touch = gesture_[nextTouch_++];
        if (touch.type != engine::TouchEventType::None) {
            input.QueueTouch(touch.type, touch.position);
        }
        return;
    }
    StoreUI* store = StoreUI::Instance();
    if (!store || !store->isShowing()) {
        visiting_ = false;
        lookedFor_ = 0;
        return;
    }
    StoreUI2* carousel = StoreUI2::Instance();
    Reachling::UI::NewStoreUIButtons* buttons = store->storeUIButtons.Get();
    const engine::AdService* service = engine().FindModule<engine::AdService>();
    bool busy = !store->interactable || !carousel || !carousel->isAtRest() || !buttons ||
                buttons->activeSpinner || (service && service->IsShowing());
    // An interruption restarts the wait from 0, so the rest has to be unbroken for thinkSeconds.
    if (busy) {
        lookedFor_ = 0;
        return;
    }
    lookedFor_ += engine().time().unscaledDeltaTime;
    if (lookedFor_ < thinkSeconds) {
        return;
    }
    lookedFor_ = 0;
    Step();
}

}  // namespace app
