/*
 * Lets the player make one throw at a time. `extending` marks a held character and `released`
 * blocks input after a drop, until the character's set-up or a finished pull-back clears it. A
 * loss of focus counts as a release and pauses the game, and the return of focus undoes only that
 * pause.
 */
#include "game/character/SnakeController.h"

#include "engine/core/Engine.h"
#include "game/character/Snake.h"
#include "game/character/SnakeMotor.h"
#include "game/core/GameStateManager.h"

namespace Reachling {

void SnakeController::Awake() {
    snake = GetComponent<Snake>();
    applicationIsFocused = true;
}

void SnakeController::Start() {
    if (GameStateManager* manager = GameStateManager::Instance()) {
        manager->onApplicationOutOfFocus.Add(this, &SnakeController::OnApplicationOutOfFocus);
        manager->onApplicationBackInFocus.Add(this, &SnakeController::OnApplicationBackInFocus);
        subscribed_ = true;
    }
}

void SnakeController::OnDestroy() {
    GameStateManager* manager = GameStateManager::Instance();
    if (subscribed_ && manager) {
        manager->onApplicationOutOfFocus.Remove(this, &SnakeController::OnApplicationOutOfFocus);
        manager->onApplicationBackInFocus.Remove(this, &SnakeController::OnApplicationBackInFocus);
    }
}

void SnakeController::ReadInput() {
    GameStateManager* manager = GameStateManager::Instance();
    if (!manager || manager->gameState != GameState::Play) {
        return;
    }
    const engine::Input& input = engine().input();
    if (input.HasGesture()) {
        engine::TouchEventType type = input.gesture().eventType;
        if (type == engine::TouchEventType::TouchUp) {
            Release();
        } else if (type == engine::TouchEventType::TouchStart) {
            Extend();
        }
    }
    if (input.GetKeyDown(engine::Key::UpArrow)) {
        Extend();
    } else if (input.GetKeyUp(engine::Key::UpArrow)) {
        Release();
    }
}

void SnakeController::Extend() {
    if (released || !snake || !snake->snakeMotor) {
        return;
    }
    extending = true;
    snake->snakeMotor->Extend();
}

void SnakeController::Release() {
    if (released || !extending || !snake || !snake->snakeMotor) {
        return;
    }
    // Both flags change after Drop returns, so the hooks it calls still see the character as held.
    snake->snakeMotor->Drop();
    extending = false;
    released = true;
}

void SnakeController::OnApplicationOutOfFocus() {
    // A repeated notice must not get past here, or Paused would be stored as the state to go back
    // to.
    if (!applicationIsFocused) {
        return;
    }
    applicationIsFocused = false;
    Release();
    if (GameStateManager* manager = GameStateManager::Instance()) {
        stateBeforeFocusLoss_ = manager->gameState;
        manager->SetGameState(GameState::Paused);
        // Read after the pause, so that the pause itself is counted. If the count is 8 here and a
        // screen opened meanwhile makes it 9, the values differ on return and the newer state
        // stays.
        stateChangesAtFocusLoss_ = manager->stateChanges();
        pausedForFocus_ = true;
    }
}

void SnakeController::OnApplicationBackInFocus() {
    if (!applicationIsFocused) {
        applicationIsFocused = true;
        // Drops a character that is still held; after the release at focus loss this does nothing.
        Release();
    }
    GameStateManager* manager = GameStateManager::Instance();
    if (!manager || !pausedForFocus_) {
        return;
    }
    pausedForFocus_ = false;
    // A state set while out of focus (a set-up that finished, a screen that opened) is newer
    // than the one the focus loss paused, so it stays.
    if (manager->stateChanges() == stateChangesAtFocusLoss_) {
        manager->SetGameState(stateBeforeFocusLoss_);
    }
}

}  // namespace Reachling
