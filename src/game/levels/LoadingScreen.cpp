/*
 * Chains two polls and a fixed pause in one routine, so the scene change is requested only once
 * the data reports itself complete. There is no timeout: while the flag stays false, the wait goes
 * on.
 */
#include "game/levels/LoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progress/DataManager.h"

namespace Reachling {

using Data::DataManager;

void LoadingScreen::Start() {
    StartRoutine(LoadGame());
}

engine::Routine LoadingScreen::LoadGame() {
    engine::Log::Info("Loading...waiting for Data Manager's instance...", this);
    // Looked up without creating one: the loading scene brings its own.
    co_await engine::WaitUntil(
        [this] { return engine().FindObjectOfType<DataManager>() != nullptr; });
    engine::Log::Info("Loading...waiting for Data Manager to finish initialization...", this);
    co_await engine::WaitUntil([this] {
        // Looked up afresh at each poll, so no pointer is kept across a suspension.
        DataManager* data = engine().FindObjectOfType<DataManager>();
        return data && data->initializationComplete;
    });
    engine::Log::Info("Loading...Game Scene...", this);
    co_await engine::WaitForSeconds(1);
    engine().screen().targetFrameRate = 60;
    engine().LoadSceneAsync(kGameScene);
}

}  // namespace Reachling
