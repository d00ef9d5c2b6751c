#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Reachling {

// Slides its object horizontally to a point, `offsetX` to the right of it.
class CameraMover : public engine::Component {
public:
    float offsetX = 4;
    float moveSpeed = 10;

    // At `speed` world units per second.
    void Move(engine::Vector3 position, float speed);
    void Move(engine::Vector3 position);
};

}  // namespace Reachling
