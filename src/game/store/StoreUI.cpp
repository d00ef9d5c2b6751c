/*
 * Opens and closes the store as one switch over several parts of the game. Show resets level,
 * camera and snake state, lays out the carousel, raises the three canvas layers, pauses the game
 * and starts a timer that sets `interactable`; Hide cancels that timer, lowers the layers, resumes
 * play and initialises the level manager. PlaySelected must store the chosen character before it
 * calls Hide, because Hide is what starts the next level. Managers and other views are looked up
 * when needed and skipped when absent.
 */
#include "game/store/StoreUI.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/character/Snake.h"
#include "game/character/SnakeManager.h"
#include "game/character/SnakeSettings.h"
#include "game/core/GameStateManager.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelManager.h"
#include "game/progress/DataManager.h"
#include "game/progress/GameOverUI.h"
#include "game/progress/GameplayUI.h"
#include "game/progress/RewardUI.h"
#include "game/store/NewStoreUIButtons.h"
#include "game/store/StoreUI2.h"
#include "game/store/StoreUI2Item.h"
#include "game/store/StoreUI2ScrollEvent.h"
#include "game/store/StoreUIItemUnlocker.h"

namespace Reachling::UI {

namespace {

constexpr float kStoreButtonsDelay = 0.5f;

// Visibility and both input flags move together, so a layer at alpha 0 does not go on catching
// touches.
void SetStoreLayer(engine::CanvasGroup* group, bool show) {
    if (group) {
        group->alpha = show ? 1 : 0;
        group->interactable = show;
        group->blocksRaycasts = show;
    }
}

}  // namespace

// A carousel already assigned is kept. The unlockers are gathered once, so items added later are
// not counted by RefreshCollection.
void StoreUI::Awake() {
    Accessible<StoreUI>::Awake();
    if (!storeUI2) {
        storeUI2 = StoreUI2::Instance();
    }
    std::vector<StoreUIItemUnlocker*> unlockers;
    gameObject().GetComponentsInChildren(unlockers, true);
    itemUnlockers.assign(unlockers.begin(), unlockers.end());
}

void StoreUI::Show() {
    Data::DataManager* data = engine().FindObjectOfType<Data::DataManager>();
    if (data) {
        data->connectivity.CheckInternetConnection();
    }
    // Stays false until the timer at the end of this method fires.
    interactable = false;
    LevelManager* levels = LevelManager::Instance();
    if (levels) {
        levels->levelCompleteUIIsActive = false;
        if (CameraController* camera = levels->camController.Get()) {
            camera->RemoveCamTargets();
        }
    }
    if (SnakeManager* snakes = SnakeManager::Instance()) {
        snakes->ResetMainSnakeReference();
    }
    if (engine::GameObject* root = storeUIRoot.Get()) {
        root->SetActive(true);
    }
    // The carousel starts only next frame: lay it out now, so the first drawn frame already
    // shows each item at its size and lock state, and no ring before the selection.
    if (NewStoreUIButtons* buttons = storeUIButtons.Get()) {
        buttons->PlaceForScreen();
    }
    if (StoreUI2* carousel = storeUI2.Get()) {
        carousel->HideCircleUntilSelected();
        if (auto* scroll = carousel->GetComponent<StoreUI2ScrollEvent>()) {
            scroll->LayOut();
        }
    }
    showing_ = true;
    ShowCanvas(true);
    ShowBGCanvas(true);
    ShowTopCanvas(true);
    if (GameStateManager* state = GameStateManager::Instance()) {
        state->SetGameState(GameState::Paused);
    }
    if (GameplayUI* gameplay = GameplayUI::Instance()) {
        gameplay->EnableCanvas(false);
        if (engine::RawImage* dimmer = gameplay->dimmer.Get()) {
            // A fade already running on the dimmer would compete with this one for its alpha.
            // Unscaled time keeps the new fade going whatever the game's time scale is.
            engine::Tweens().KillTweensOf(dimmer);
            engine::UiTweens::Fade(*dimmer, 0, 0.25f).SetUnscaledTime();
        }
    }
    if (GameOverUI* gameOver = GameOverUI::Instance()) {
        gameOver->Init();
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("screen", {{"name", "store"}, {"open", true}});
    }
    // Calling Show again restarts the wait: after a second call at 0.3 s the buttons wake at 0.8
    // s, not at 0.5 s.
    enableButtons_.Kill();
    enableButtons_ = engine::Tweens()
                         .DelayedCall(
                             kStoreButtonsDelay, [this] { EnableButtonInteraction(); }, true)
                         .SetLink(this);
}

void StoreUI::Hide() {
    interactable = false;
    // Without this, a store closed within the half second would have `interactable` turned back on
    // after it was gone.
    enableButtons_.Kill();
    // Hide may be called on a store that is already closed. Only the trace record is held back
    // then; the game state and level calls below still run.
    bool wasShowing = showing_;
    showing_ = false;
    if (engine::GameObject* root = storeUIRoot.Get()) {
        root->SetActive(false);
    }
    ShowCanvas(false);
    ShowBGCanvas(false);
    ShowTopCanvas(false);
    if (wasShowing && engine::Trace::IsOpen()) {
        engine::Trace::Record("screen", {{"name", "store"}, {"open", false}});
    }
    if (GameStateManager* state = GameStateManager::Instance()) {
        state->SetGameState(GameState::Play);
    }
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->Init();
    }
    if (GameplayUI* gameplay = GameplayUI::Instance()) {
        gameplay->EnableCanvas(true);
    }
    if (RewardUI* reward = RewardUI::Instance()) {
        reward->ClearConfettiParticles();
    }
}

void StoreUI::ShowCanvas(bool _show) {
    SetStoreLayer(canvasGroup.Get(), _show);
}

void StoreUI::ShowBGCanvas(bool _show) {
    SetStoreLayer(bgCanvasGroup.Get(), _show);
}

// Both readouts are refreshed on hiding as well as on showing. Without a data manager the balance
// reads 0.
void StoreUI::ShowTopCanvas(bool _show) {
    SetStoreLayer(topCanvasGroup.Get(), _show);
    Data::DataManager* data = engine().FindObjectOfType<Data::DataManager>();
    ShowCrystalCount(data ? data->crystalCount : 0);
    RefreshCollection();
}

void StoreUI::ShowCrystalCount(int balance) {
    if (engine::Text* counter = crystalCounterTMP.Get()) {
        counter->text = std::to_string(balance);
    }
}

// The second number is the size of the list gathered in Awake, so an unlocker destroyed since then
// still counts there but not as unlocked. Four live unlockers with one locked give "3/4".
void StoreUI::RefreshCollection() {
    engine::Text* collection = collectionTMP.Get();
    if (!collection) {
        return;
    }
    int unlocked = 0;
    for (const engine::Ref<StoreUIItemUnlocker>& unlocker : itemUnlockers) {
        if (unlocker && !unlocker->isLocked) {
            ++unlocked;
        }
    }
    collection->text = std::to_string(unlocked) + "/" + std::to_string(itemUnlockers.size());
}

void StoreUI::EnableButtonInteraction() {
    interactable = true;
    engine::Log::Info("Store UI buttons are now active", this);
}

// Alpha and `interactable` are left alone, so the panel looks the same while it ignores touches.
void StoreUI::BlockTouch() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->blocksRaycasts = false;
    }
}

void StoreUI::RestoreTouch() {
    // If the store was closed during the hold, its alpha is 0 and raycasts must stay off, or an
    // invisible panel would catch touches meant for the level.
    if (engine::CanvasGroup* group = canvasGroup.Get(); group && group->alpha > 0) {
        group->blocksRaycasts = true;
    }
}

void StoreUI::PlaySelected() {
    StoreUI2* carousel = storeUI2 ? storeUI2.Get() : StoreUI2::Instance();
    StoreUI2Item* item = carousel ? carousel->selectedItem.Get() : nullptr;
    SnakeManager* snakes = SnakeManager::Instance();
    if (item && snakes) {
        // A non-empty `testCharacter` in the settings wins over the carousel's choice.
        bool test = settings && !settings->testCharacter.empty();
        snakes->defaultSnake = test ? settings->testCharacter : item->itemPrefab;
        if (engine::Trace::IsOpen()) {
            engine::Trace::Record("store_play", {{"item", item->gameObject().name()},
                                                 {"character", snakes->defaultSnake.name}});
        }
    }
    // Runs even when there is no current item or no snake manager; `defaultSnake` then keeps its
    // earlier value.
    Hide();
}

}  // namespace Reachling::UI
