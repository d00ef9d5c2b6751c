#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Reachling {

class SnakeRenderer;

// The figure under a character's moving body piece (its first child): it stands off its
// authored place at rest and sits on the piece once the travel along the fallen body has begun.
struct TravellingFigure {
    engine::Vector2 originalLocalPos;
    engine::Ref<engine::Transform> animatedBody;

    // Takes the first child of the renderer's moving body and its local position.
    void Find(const SnakeRenderer* renderer);
    void Rest();
    void Travel();
};

}  // namespace Reachling
