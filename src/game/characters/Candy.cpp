/*
 * Tips the character over with the shared FallOver routine and its own pose, and stands it up
 * again on reset.
 */
#include "game/characters/Candy.h"

#include "game/character/SnakeRenderer.h"

namespace Reachling {

void Candy::OnReset() {
    dropTweens.End();
    StandUp(snakeRenderer.Get());
}

void Candy::OnDrop() {
    if (SnakeRenderer* renderer = snakeRenderer.Get()) {
        FallOver(dropTweens, *renderer, kPose);
    }
}

}  // namespace Reachling
