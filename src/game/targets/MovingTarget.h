#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace Reachling {

// How a moving target moves; kept inside the target.
struct MovingTarget {
    float speed = 10;
    float delay = 0;
    engine::Ease ease = engine::Ease::Linear;
    // Where the target moves to; its first child is the ghost marking the destination.
    engine::Ref<engine::Transform> targetDestination;
};

}  // namespace Reachling
