/*
 * Runs the shape conversion on its own object at start, through a temporary converter.
 */
#include "game/levels/BackgroundDebugger.h"

#include "engine/core/GameObject.h"
#include "game/levels/BackgroundConverter.h"

namespace Reachling {

void BackgroundDebugger::Start() {
    gameObject().AddComponent<BackgroundConverter>().ConvertShapes();
}

}  // namespace Reachling
