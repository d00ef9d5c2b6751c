/*
 * Records the game state and passes game-over, continue and focus changes on to subscribers as
 * events.
 */
#include "game/core/GameStateManager.h"

#include "engine/core/Trace.h"

namespace Reachling {

void GameStateManager::SetGameState(GameState _state) {
    gameState = _state;
    // Counts every call, even one that sets the same state again.
    ++stateChanges_;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("game_state", {{"state", ToString(_state)}});
    }
}

void GameStateManager::ShowGameOver() {
    onGameOver.Invoke();
}

void GameStateManager::ContinueAfterAds() {
    // Listeners run before the state changes, so Transitioning replaces any state they set.
    onContinueAfterAds.Invoke();
    SetGameState(GameState::Transitioning);
}

void GameStateManager::Awake() {
    Accessible<GameStateManager>::Awake();
    outOfFocus = false;
}

void GameStateManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        // The flag is set only when a subscriber was told, and it stops a repeated loss from being
        // announced twice.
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
