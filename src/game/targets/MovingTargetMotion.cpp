/*
 * Drives a target back and forth between its starting place and its destination, one leg at a
 * time. Update compares whether the target should move with whether a leg is running, and starts
 * or holds it when the two differ. TargetSections does the actual moving, and its completion
 * callback turns the direction round, so the next Update sends the target the other way. Begin
 * must run first, since ShouldMove refuses until then.
 */
#include "game/targets/MovingTargetMotion.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "game/character/Snake.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeMotor.h"
#include "game/core/GameStateManager.h"
#include "game/levels/LevelManager.h"
#include "game/targets/TargetSections.h"

namespace Reachling {

using engine::Transform;
using engine::Vector3;

namespace {

// Keeps three decimals for the trace, so 1.23456 is recorded as 1.235.
double RoundedX(float value) {
    return std::round(value * 1000.0) / 1000.0;
}

}  // namespace

// Can be called again for a newly placed target: the home object is reused and moved, and the
// first leg is outbound once more. A target without a destination leaves before anything is set
// up.
void MovingTargetMotion::Begin() {
    sections_ = GetComponent<TargetSections>();
    Transform* destination = sections_ ? sections_->movingTarget.targetDestination.Get() : nullptr;
    if (!destination) {
        return;
    }
    Vector3 here = transform().position();
    homePosition_ = here.xy();
    if (!home_) {
        // Home hangs from the target's parent, not from the target, or it would travel along and
        // never be reached.
        home_ =
            &engine().CreateObject(gameObject().name() + " Home", transform().parent()).transform();
    }
    home_->SetPosition({here.x, here.y, 0});
    // The level lifts its targets after placing them; the destination rides at the same height.
    Vector3 there = destination->position();
    // Taking over the target's height makes each leg level; only x and z may differ between the
    // ends.
    destination->SetPosition({there.x, here.y, there.z});
    // The guide line runs from where the target now starts.
    sections_->AddLineRenderer();
    outbound_ = true;
    running_ = false;
    started_ = true;
}

// Each pointer is tested before it is used, so a scene without a game state, a level or a snake
// simply keeps its targets still.
bool MovingTargetMotion::ShouldMove() const {
    if (!started_ || !sections_ || !sections_->moving) {
        return false;
    }
    GameStateManager* state = GameStateManager::Instance();
    LevelManager* levels = LevelManager::Instance();
    Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
    if (!state || state->gameState != GameState::Play || !snake || !snake->snakeMotor ||
        !snake->snakeController || levels->isSettingUpLevel) {
        return false;
    }
    const SnakeMotor& motor = *snake->snakeMotor;
    // Only the target the motor is set on moves, and only until the release; while the body is
    // going back it stays still as well.
    return motor.targetSections.Get() == sections_.Get() && !snake->snakeController->released &&
           !motor.isGoingBack;
}

void MovingTargetMotion::StartLeg() {
    engine::Ref<Transform> destination = sections_->movingTarget.targetDestination;
    Transform* end = outbound_ ? destination.Get() : home_.Get();
    if (!end) {
        return;
    }
    // Move heads for the target's destination, so the way home points it there for one call.
    sections_->movingTarget.targetDestination = end;
    // On arrival only the flags change. The next Update finds no leg running and, if the target
    // should still move, starts the opposite one.
    sections_->Move([this] {
        running_ = false;
        outbound_ = !outbound_;
    });
    // The real destination is put back at once, so the swap cannot outlast this call and the next
    // outbound leg still finds its end.
    sections_->movingTarget.targetDestination = destination;
    // Asked of the sections instead of assumed: if no move came about, running_ stays false and
    // Update tries again next frame.
    running_ = sections_->isMoving();
    if (running_ && engine::Trace::IsOpen()) {
        engine::Trace::Record("target_move", {{"target", sections_->currentIndex},
                                              {"from", RoundedX(transform().position().x)},
                                              {"to", RoundedX(end->position().x)}});
    }
}

// Does not turn the direction itself, so a target held on its way out heads for the same end when
// it next moves.
void MovingTargetMotion::Hold() {
    sections_->StopMove();
    running_ = false;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("target_hold", {{"target", sections_->currentIndex},
                                              {"x", RoundedX(transform().position().x)}});
    }
}

// Acts only on a change: a leg under way is not restarted each frame, and a target at rest is not
// stopped again.
void MovingTargetMotion::Update() {
    bool move = ShouldMove();
    if (move && !running_) {
        StartLeg();
    } else if (!move && running_) {
        Hold();
    }
}

}  // namespace Reachling
