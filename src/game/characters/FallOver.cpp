/*
 * Lays a character down with up to three tweens started together, and turns its moving piece
 * upright again without one.
 */
#include "game/characters/FallOver.h"

#include "game/character/SnakeRenderer.h"

namespace Reachling {

void FallOver(DropTweens& tweens, const SnakeRenderer& renderer, const FallOverPose& pose) {
    // Read before the tweens start; without a moving piece the tail and body slide to height 0.
    float level = renderer.movingBody ? renderer.movingBody->localPosition().y : 0;
    tweens.Turn(renderer.movingBody.Get(), -90, pose.turnDuration);
    tweens.Move(renderer.tail.Get(), {pose.tailX, level}, pose.moveDuration);
    tweens.Move(renderer.body.Get(), {pose.bodyX, level}, pose.moveDuration);
}

void StandUp(const SnakeRenderer* renderer) {
    if (renderer && renderer->movingBody) {
        renderer->movingBody->SetRotation(engine::Quaternion::Identity());
    }
}

}  // namespace Reachling
