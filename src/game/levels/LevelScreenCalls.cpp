/*
 * Carries the level cycle from one screen to the next, looking each screen or service up afresh on
 * every call and keeping no pointer between calls. When a screen on the main path is absent, the
 * call takes the step after it: the reward goes on to the character select menu, the store to
 * HideStore and from there to LevelManager::Init, and game over to a restart request. Calls for
 * the heading, dimming, pickups, tutorial and language screen simply do nothing without their
 * object.
 */
#include "game/levels/LevelScreenCalls.h"

#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "game/character/Snake.h"
#include "game/core/GameStateManager.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPoints.h"
#include "game/levels/Parallaxing.h"
#include "game/levels/SceneBlackout.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/localisation/TutorialManager.h"
#include "game/progress/CollectiblesManager.h"
#include "game/progress/ContinueUI.h"
#include "game/progress/ExtraLifeManager.h"
#include "game/progress/GameOverUI.h"
#include "game/progress/GameplayUI.h"
#include "game/progress/LevelCompleteUI.h"
#include "game/progress/ProgressBar.h"
#include "game/progress/RewardUI.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/store/StoreUI.h"

namespace Reachling::LevelScreenCalls {

void ShowStore(LevelManager& levels) {
    if (UI::StoreUI* store = UI::StoreUI::Instance()) {
        store->Show();
        return;
    }
    HideStore(levels);
}

void HideStore(LevelManager& levels) {
    if (UI::StoreUI* store = UI::StoreUI::Instance()) {
        store->Hide();
        return;
    }
    // Play is set before Init, so the level set-up starts with the state already requested.
    // ShowStore reaches this same path when there is no store.
    if (GameStateManager* state = GameStateManager::Instance()) {
        state->SetGameState(GameState::Play);
    }
    levels.Init();
}

void InitScreens() {
    if (UI::GameplayUI* gameplay = UI::GameplayUI::Instance()) {
        gameplay->Init();
        LevelManager* levels = LevelManager::Instance();
        if (UI::ProgressBar* bar = gameplay->progressBar.Get(); bar && levels) {
            bar->SetLevel(std::to_string(levels->currentLevel), std::to_string(levels->nextLevel));
        }
    }
    if (UI::RewardUI* reward = UI::RewardUI::Instance()) {
        reward->Init();
    }
    // A level set up anew ends whatever the last one's game over had going.
    if (UI::ContinueUI* panel = UI::ContinueUI::Instance()) {
        // The click flag is cleared along with the panel, or a continue clicked in the last level
        // would still read as clicked in this one.
        panel->Close();
        panel->continueClicked = false;
    }
    if (Ads::AdsManager* ads = Ads::AdsManager::Find()) {
        ads->CancelRequest(Ads::AdsManager::AdReward::Continue);
    }
    if (UI::GameOverUI* gameOver = UI::GameOverUI::Instance()) {
        gameOver->Init();
    }
    // With a blackout the function ends inside this branch, so neither the Play state nor the
    // parallax start below is reached. Set-up that must run in both cases belongs above it.
    if (UI::SceneBlackout* blackout = UI::SceneBlackout::Instance()) {
        blackout->Init();
        return;
    }
    // No fade to wait for.
    if (GameStateManager* state = GameStateManager::Instance()) {
        state->SetGameState(GameState::Play);
    }
    if (engine::Camera* main = engine::Camera::main()) {
        if (auto* camera = main->GetComponent<CameraController>(); camera && camera->parallaxing) {
            camera->parallaxing->StartParallaxing();
        }
    }
}

void PlacePickups(LevelManager& levels) {
    if (CollectiblesManager* crystals = CollectiblesManager::Instance()) {
        crystals->Reset();
        if (levels.bossLevel) {
            crystals->PlaceCrystalInBoss();
        } else {
            crystals->PlaceCrystal();
        }
    }
    if (ExtraLifeManager* life = ExtraLifeManager::Instance()) {
        life->Init();
        LevelPoints* level = levels.level.Get();
        // withExtraLife is read after Init, so it is the value Init leaves that counts. A first
        // try (failCount 0) shows no extra life; from one failure on it appears at the first
        // step's target, provided the level has a step and that target still resolves.
        if (levels.failCount > 0 && !life->withExtraLife && level && !level->levels.empty()) {
            if (engine::Transform* first = level->levels.front().targetPoint.Get()) {
                life->ShowExtraLife(first->position().xy(), 0, false);
            }
        }
    }
}

void ShowLevelComplete(int completedLevel) {
    UI::GameplayUI* gameplay = UI::GameplayUI::Instance();
    if (UI::LevelCompleteUI* heading = gameplay ? gameplay->levelCompleteUI.Get() : nullptr) {
        heading->Show(completedLevel);
    }
}

void ShowReward(LevelManager& levels) {
    if (UI::RewardUI* reward = UI::RewardUI::Instance()) {
        reward->Show();
        return;
    }
    levels.ShowCharacterSelectMenu();
}

void ShowGameOver(LevelManager& levels) {
    // Only a game-over screen that is already showing holds the restart back. One that exists but
    // is closed counts as absent, and this call does not open it.
    if (UI::GameOverUI* gameOver = UI::GameOverUI::Instance(); gameOver && gameOver->isShowing()) {
        return;
    }
    levels.RestartLevelRequested();
}

void DimGameplay(bool dimmed) {
    if (UI::GameplayUI* gameplay = UI::GameplayUI::Instance()) {
        gameplay->Dim(dimmed);
    }
}

void LogEvent(const std::string& event, const std::string& levelName) {
    using Analytics::AnalyticsEvent;
    // Names are matched by their exact text, case included, and a name without a row here is
    // dropped silently. A new event needs its row before it is logged.
    static const std::pair<const char*, AnalyticsEvent> kEvents[] = {
        {"ColdStart", AnalyticsEvent::ColdStart},
        {"AppStarted", AnalyticsEvent::AppStarted},
        {"LevelStarted", AnalyticsEvent::LevelStarted},
        {"LevelCompleted", AnalyticsEvent::LevelCompleted},
        {"LevelFailed", AnalyticsEvent::LevelFailed}};
    for (const auto& [name, value] : kEvents) {
        if (event == name) {
            Analytics::AnalyticsEvents::LogEvent(value, levelName);
            return;
        }
    }
}

void ShowTutorial(LevelManager& levels) {
    UI::TutorialManager* tutorial = UI::TutorialManager::Instance();
    Snake* snake = levels.mainSnake.Get();
    // Both are needed before anything starts, so without a character the tutorial is not even
    // initialised.
    if (!tutorial || !snake) {
        return;
    }
    tutorial->Init();
    engine::Vector3 at = snake->transform().position();
    tutorial->ShowTutorial({at.x, at.y});
}

void InitLanguage() {
    if (UI::LanguageSelectUI* language = UI::LanguageSelectUI::Instance()) {
        language->Init();
    }
}

}  // namespace Reachling::LevelScreenCalls
