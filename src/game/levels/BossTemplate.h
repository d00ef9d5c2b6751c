#pragma once

#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "game/levels/BossLook.h"

namespace Reachling {

class GameArt;

// The boss: a Boss and BossMover root standing on the ground at a waypoint, its body (the
// creature's skeleton, its teeth, the carried crystals, the target on its back and the hit
// flash) on a child that digs in, the corners over it, and the health bar above it.
engine::Template BossTemplate(std::string name, std::shared_ptr<GameArt> art,
                              Settings::BossLook look);

}  // namespace Reachling
