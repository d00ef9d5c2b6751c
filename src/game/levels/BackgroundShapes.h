#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/levels/BackgroundLook.h"

namespace Reachling {

// The outlines of one background element, each a simple polygon in world units, in order.
// A row gives one outline across its span, closed down to its bottom; pieces give one outline
// each. The same look always gives the same outlines.
std::vector<std::vector<engine::Vector2>> BackgroundShapeOutlines(
    const Settings::BackgroundShapeLook& look);

}  // namespace Reachling
