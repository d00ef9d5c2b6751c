#include "game/levels/Water.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/character/Snake.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeMotor.h"

namespace Reachling {

void Water::ApplySize() {
    if (engine::Transform* top = surface.Get()) {
        top->SetLocalScale({width, waterHeight, 1});
    }
    if (engine::Transform* water = body.Get()) {
        water->SetLocalScale({width, height, 1});
    }
}

void Water::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag() != "Snake") {
        return;
    }
    Snake* snake = other.GetComponentInParent<Snake>();
    if (!snake || !snake->isMainSnake || !snake->snakeMotor || !snake->snakeController ||
        !snake->snakeEvents) {
        return;
    }
    SnakeMotor& motor = *snake->snakeMotor;
    // Falling: let go, not pulling back, and the head not yet at rest. Once it rests the
    // landing is judged as any other; acting then as well would fail the throw twice.
    bool falling = snake->snakeController->released && !motor.isGoingBack && !motor.isExtending &&
                   !motor.headResting;
    if (!falling || motor.moveCount == spentThrow_) {
        return;
    }
    spentThrow_ = motor.moveCount;
    engine::Log::Info("Game Over!", this);
    motor.StopHeadMovement();
    snake->snakeEvents->Raise(snake->snakeEvents->OnTargetMissed, "OnTargetMissed");
}

}  // namespace Reachling
