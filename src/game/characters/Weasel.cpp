/*
 * Switches the weasel between its upright and dropped poses, with the tweens started by a drop
 * turning and shifting parts of the renderer.
 */
#include "game/characters/Weasel.h"

#include "game/character/SnakeRenderer.h"

namespace Reachling {

void Weasel::OnCreated() {
    Snake::OnCreated();
    figure.Find(snakeRenderer.Get());
}

void Weasel::OnReset() {
    // Running drop tweens end first, so they cannot move the parts again after the pose is
    // restored.
    dropTweens.End();
    figure.Rest();
    if (SnakeRenderer* renderer = snakeRenderer.Get(); renderer && renderer->movingBody) {
        renderer->movingBody->SetRotation(engine::Quaternion::Identity());
    }
}

void Weasel::OnDrop() {
    SnakeRenderer* renderer = snakeRenderer.Get();
    if (!renderer) {
        return;
    }
    dropTweens.Turn(renderer->movingBody.Get(), -90, 0.1f, 0.1f);
    dropTweens.Move(renderer->tail.Get(), {0.5f, 0}, 0.1f, 0.1f);
    dropTweens.Move(renderer->body.Get(), {0.8f, 0}, 0.1f, 0.1f);
}

}  // namespace Reachling
