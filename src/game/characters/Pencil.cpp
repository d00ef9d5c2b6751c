/*
 * Runs the shared fall with its own pose, and ends those tweens before standing up on reset.
 */
#include "game/characters/Pencil.h"

#include "game/character/SnakeRenderer.h"

namespace Reachling {

void Pencil::OnReset() {
    dropTweens.End();
    StandUp(snakeRenderer.Get());
}

void Pencil::OnDrop() {
    if (SnakeRenderer* renderer = snakeRenderer.Get()) {
        FallOver(dropTweens, *renderer, kPose);
    }
}

}  // namespace Reachling
