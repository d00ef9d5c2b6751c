/*
 * Ties the character's components together: finds them on its own object, prepares them in a fixed
 * order and runs their work each frame. Hooks go through CallHook, which records them in the trace
 * before calling them.
 */
#include "game/character/Snake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"

#include "game/character/SnakeController.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/character/SnakeSegmentPool.h"

namespace Reachling {

void Snake::Init() {
    if (snakeSegmentPool) {
        snakeSegmentPool->Init();
    }
    if (snakeMotor) {
        snakeMotor->Init();
    }
    if (snakeController) {
        snakeController->released = false;
    }
    if (snakeRenderer) {
        snakeRenderer->Init();
    }
    // The renderer's set-up moved the head after the motor's set-up placed the face on it.
    if (snakeMotor) {
        snakeMotor->MoveHead();
    }
}

void Snake::CallHook(void (Snake::*hook)(), const char* name) {
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("snake_hook", {{"character", gameObject().name()}, {"hook", name}});
    }
    (this->*hook)();
}

void Snake::OnCreated() {
    snakeRenderer = GetComponent<SnakeRenderer>();
    snakeMotor = GetComponent<SnakeMotor>();
    snakeController = GetComponent<SnakeController>();
    snakeEvents = GetComponent<SnakeEvents>();
    snakeSegmentPool = GetComponent<SnakeSegmentPool>();
}

void Snake::OnFrame() {
    // Runs before drawing, so parts that a derived character moves here show in this frame's line.
    // Input comes last, after the face has been placed on the head.
    OnUpdate();
    if (snakeRenderer) {
        snakeRenderer->Draw();
    }
    if (snakeMotor) {
        snakeMotor->MoveHead();
    }
    if (isMainSnake && snakeController) {
        snakeController->ReadInput();
    }
}

}  // namespace Reachling
