#pragma once

#include "engine/core/Component.h"

namespace Reachling {

// Marks the base under a moving target, so that the level set-up can find it to texture it.
class MovingTargetBase : public engine::Component {};

}  // namespace Reachling
