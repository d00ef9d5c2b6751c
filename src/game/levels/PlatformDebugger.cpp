/*
 * Runs the conversion on start; the added converter is gone once the call returns.
 */
#include "game/levels/PlatformDebugger.h"

#include "engine/core/GameObject.h"
#include "game/levels/PlatformConverter.h"

namespace Reachling {

void PlatformDebugger::Start() {
    gameObject().AddComponent<PlatformConverter>().ConvertShapes();
}

}  // namespace Reachling
