/*
 * Lays the figure on its side in 0.2 seconds after a drop and stands it up at reset.
 */
#include "game/characters/Snail.h"

#include "engine/core/Log.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/FallOver.h"

namespace Reachling {

void Snail::Start() {
    engine::Log::Info("Snail");
}

void Snail::OnReset() {
    // A tween still running could tip the figure over again, so the tweens end first.
    dropTweens.End();
    StandUp(snakeRenderer.Get());
}

void Snail::OnDrop() {
    SnakeRenderer* renderer = snakeRenderer.Get();
    if (!renderer) {
        return;
    }
    dropTweens.Turn(renderer->movingBody.Get(), -90, 0.2f, 0, engine::Ease::Linear);
    if (engine::Transform* tail = renderer->tail.Get()) {
        // The tail keeps its own x and sinks to y 0.
        dropTweens.Move(tail, {tail->localPosition().x, 0}, 0.2f, 0, engine::Ease::Linear);
    }
    dropTweens.Move(renderer->body.Get(), {0.8f, 0}, 0.2f, 0, engine::Ease::Linear);
}

}  // namespace Reachling
