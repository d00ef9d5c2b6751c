#include "game/core/GameStateManager.h"

#include "engine/core/Log.h"

namespace Reachling {

void GameStateManager::SetGameState(GameState _state) {
    gameState = _state;
    engine::Log::Info(std::string("Game state: ") + ToString(_state), this);
}

void GameStateManager::ShowGameOver() {
    // The level lifecycle takes this over once it exists in the scene.
    engine::Log::Info("Show game over", this);
}

void GameStateManager::ContinueAfterAds() { SetGameState(GameState::Transitioning); }

void GameStateManager::Awake() {
    Accessible<GameStateManager>::Awake();
    outOfFocus = false;
}

void GameStateManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        if (onApplicationOutOfFocus.HasSubscribers() && !outOfFocus) {
            onApplicationOutOfFocus.Invoke();
            outOfFocus = true;
        }
    } else if (onApplicationBackInFocus.HasSubscribers() && outOfFocus) {
        onApplicationBackInFocus.Invoke();
        outOfFocus = false;
    }
}

}  // namespace Reachling
