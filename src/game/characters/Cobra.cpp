/*
 * Clears the moving piece's rotation on reset through the shared StandUp.
 */
#include "game/characters/Cobra.h"

#include "game/character/SnakeRenderer.h"
#include "game/characters/FallOver.h"

namespace Reachling {

void Cobra::OnReset() {
    StandUp(snakeRenderer.Get());
}

}  // namespace Reachling
