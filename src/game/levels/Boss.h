#pragma once

#include "engine/core/Component.h"

namespace Reachling {

// The boss of a boss level. Levels and the motor only ask whether the current level has
// one; its battle (health, moves, hits) is built with the boss levels.
class Boss : public engine::Component {};

}  // namespace Reachling
