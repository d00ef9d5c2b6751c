#include "game/levels/LevelScreenCalls.h"

#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "game/core/GameStateManager.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Parallaxing.h"
#include "game/levels/SceneBlackout.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/localisation/TutorialManager.h"
#include "game/services/AnalyticsEvents.h"

namespace Reachling::LevelScreenCalls {

void ShowStore(LevelManager& levels) {
    HideStore(levels);
}

void HideStore(LevelManager& levels) {
    if (GameStateManager* state = GameStateManager::Instance()) {
        state->SetGameState(GameState::Play);
    }
    levels.Init();
}

void InitScreens() {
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

void ShowLevelComplete(int) {}

void ShowReward(LevelManager& levels) {
    levels.ShowCharacterSelectMenu();
}

void ShowGameOver(LevelManager& levels) {
    levels.RestartLevelRequested();
}

void DimGameplay(bool) {}

void LogEvent(const std::string& event, const std::string& levelName) {
    using Analytics::AnalyticsEvent;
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
