/*
 * On a drop, swings the arm and settles the tail and body bases over a tenth of a second; a reset
 * returns the arm to rest.
 */
#include "game/characters/Samurai.h"

#include "game/character/SnakeRenderer.h"

namespace Reachling {

void Samurai::OnReset() {
    // Ending comes first, so that no tween still running moves the arm after this.
    dropTweens.End();
    if (armPivot) {
        armPivot->SetRotation(engine::Quaternion::Euler(0, 0, kArmRest));
    }
}

void Samurai::OnDrop() {
    pair.OnDrop();
    dropTweens.Turn(armPivot.Get(), armRotation, 0.1f, 0, engine::Ease::Linear);
    if (SnakeRenderer* renderer = snakeRenderer.Get()) {
        dropTweens.Move(renderer->tail.Get(), {-0.386f, 0.053f}, 0.1f, 0, engine::Ease::Linear);
        if (engine::Transform* body = renderer->body.Get()) {
            dropTweens.Move(body, {body->localPosition().x, 0.053f}, 0.1f, 0, engine::Ease::Linear);
        }
    }
}

}  // namespace Reachling
