#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ScreensBot.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace app {

// What the bot does in the store: play the character it has, go on to the next character it
// can play, or buy the cheapest one its crystals pay for.
enum class BotStore { Keep, Cycle, Buy };

// Parses "keep", "cycle" or "buy"; false for anything else.
bool ParseBotStore(std::string_view text, BotStore& out);

// Uses the store as a player does, with one finger: a moment after the store takes presses it
// picks the character to play (by `choice`), drags the carousel one item at a time to it and
// taps its buttons: the crystal button to buy it, the advertisement button (when the bot
// watches advertisements) until it unlocks, then play. A character it cannot unlock sends it
// back to the one it started from. Every touch goes through the input queue, so the store
// sees the same presses, drags and releases a finger makes.
class StoreBot : public engine::Component {
public:
    BotStore choice = BotStore::Keep;
    BotAds ads = BotAds::None;
    // Seconds the store is looked at, at rest, before each step.
    float thinkSeconds = 1.2f;
    // Frames a drag takes, and frames it holds still before letting go (so the carousel
    // settles on the item instead of flinging past it).
    int dragFrames = 12;
    int holdFrames = 10;

    void LateUpdate() override;

private:
    struct Touch {
        engine::TouchEventType type;
        engine::Vector2 position;
    };
    // The carousel item the bot wants to play this visit.
    int ChooseGoal() const;
    bool CanPlay(int index) const;
    bool CanUnlock(int index) const;
    void Step();
    void Tap(const engine::RectTransform* button, const char* action);
    void DragTowards(int index);
    // Trace: what the bot does to which item, and where its finger goes down and up.
    void Record(const char* action, int index, engine::Vector2 from, engine::Vector2 to) const;

    std::vector<Touch> gesture_;
    size_t nextTouch_ = 0;
    float lookedFor_ = 0;
    bool visiting_ = false;
    int goal_ = -1;
    int start_ = -1;
    int adPresses_ = 0;
    int steps_ = 0;
    static constexpr int kStepsBeforeStuck = 60;
};

// Adds a store bot to `object` choosing by `botStore` (keep when empty) and watching
// advertisements as `botAds` says.
void AddStoreBot(engine::GameObject& object, const std::string& botStore,
                 const std::string& botAds);

// The screen point (pixels, origin bottom left) at the centre of `rect`; false when its canvas
// cannot be seen.
bool ScreenCentre(const engine::RectTransform& rect, engine::Vector2& out);

}  // namespace app
