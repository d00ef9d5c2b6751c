/*
 * On creation, lets the figure look itself up through the renderer.
 */
#include "game/characters/Vacuum.h"

#include "game/character/SnakeRenderer.h"

namespace Reachling {

void Vacuum::OnCreated() {
    Snake::OnCreated();
    figure.Find(snakeRenderer.Get());
}

}  // namespace Reachling
