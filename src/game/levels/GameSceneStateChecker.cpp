/*
 * Listens for scene loads between OnEnable and OnDisable, logs each one, and sends the AppStarted
 * event unless the data manager is already marked as having logged it.
 */
#include "game/levels/GameSceneStateChecker.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/levels/LevelScreenCalls.h"
#include "game/progress/DataManager.h"

namespace Reachling {

void GameSceneStateChecker::OnEnable() {
    engine::Log::Info("OnEnable called", this);
    engine().sceneLoaded.Add(this, &GameSceneStateChecker::OnSceneLoaded);
}

void GameSceneStateChecker::OnDisable() {
    engine::Log::Info("OnDisable called", this);
    // Names the same object and method as the Add in OnEnable, so each enable is matched by one
    // removal.
    engine().sceneLoaded.Remove(this, &GameSceneStateChecker::OnSceneLoaded);
}

void GameSceneStateChecker::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    engine::Log::Info("OnSceneLoaded: " + scene.name(), this);
    engine::Log::Info(mode == engine::LoadSceneMode::Single ? "Single" : "Additive", this);
    // The first frame of the lifecycle logs AppStarted too; once per launch is enough.
    Data::DataManager* data = engine().FindObjectOfType<Data::DataManager>();
    // The mark lives on the data manager; while none is found there is nowhere to keep it, and
    // each load sends the event.
    if (!data || !data->loggedAppStarted) {
        if (data) {
            data->loggedAppStarted = true;
        }
        LevelScreenCalls::LogEvent("AppStarted", "");
    }
}

}  // namespace Reachling
