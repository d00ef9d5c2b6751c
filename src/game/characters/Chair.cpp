/*
 * Rights the chair on reset, after ending its drop tweens, and tips it over on drop.
 */
#include "game/characters/Chair.h"

#include "game/character/SnakeRenderer.h"

namespace Reachling {

void Chair::OnReset() {
    dropTweens.End();
    StandUp(snakeRenderer.Get());
}

void Chair::OnDrop() {
    if (SnakeRenderer* renderer = snakeRenderer.Get()) {
        FallOver(dropTweens, *renderer, kPose);
    }
}

}  // namespace Reachling
