/*
 * Runs the crank and worm skeletons together, Stretching while the rod extends and Idle after a
 * drop or reset, and lays the rod down with three tweens. The local positions of body and tail are
 * recorded at creation, and reset puts both back there after killing the tweens.
 */
#include "game/characters/FishingRod.h"

#include "engine/anim/SkeletonAnimation.h"

#include "game/character/SnakeRenderer.h"
#include "game/characters/SkeletonPlay.h"

namespace Reachling {

void FishingRod::OnCreated() {
    Snake::OnCreated();
    if (SnakeRenderer* renderer = snakeRenderer.Get()) {
        if (renderer->body) {
            bodyOriginalLocalPos = renderer->body->localPosition();
        }
        if (renderer->tail) {
            tailOriginalLocalPos = renderer->tail->localPosition();
        }
    }
}

void FishingRod::StretchingAnimation() {
    PlayOnTrack0(crank.Get(), "Stretching");
    PlayOnTrack0(worm.Get(), "Stretching");
}

void FishingRod::IdleAnimation() {
    PlayOnTrack0(crank.Get(), "Idle");
    PlayOnTrack0(worm.Get(), "Idle");
}

void FishingRod::OnDrop() {
    IdleAnimation();
    SnakeRenderer* renderer = snakeRenderer.Get();
    if (!renderer) {
        return;
    }
    // The three tweens share a 0.05 s delay and a 0.2 s duration, so the turn and the slides begin
    // and end together, 0.25 s after the drop.
    dropTweens.Turn(renderer->movingBody.Get(), -90, 0.2f, 0.05f, engine::Ease::Linear);
    dropTweens.Move(renderer->tail.Get(), {0.8f, 0}, 0.2f, 0.05f, engine::Ease::Linear);
    dropTweens.Move(renderer->body.Get(), {1.3f, 0}, 0.2f, 0.05f, engine::Ease::Linear);
}

void FishingRod::OnReset() {
    // Comes first, since a tween still running would go on overwriting the rotation and positions
    // set below.
    dropTweens.End();
    IdleAnimation();
    SnakeRenderer* renderer = snakeRenderer.Get();
    if (!renderer) {
        return;
    }
    if (renderer->movingBody) {
        renderer->movingBody->SetRotation(engine::Quaternion::Identity());
    }
    if (renderer->body) {
        renderer->body->SetLocalPosition(bodyOriginalLocalPos);
    }
    if (renderer->tail) {
        renderer->tail->SetLocalPosition(tailOriginalLocalPos);
    }
}

}  // namespace Reachling
