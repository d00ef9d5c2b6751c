#pragma once

#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "game/levels/GroundLook.h"
#include "game/targets/TargetLook.h"

namespace Reachling {

class GameArt;

// A target platform of one size: a TargetSections root whose five zones (good, great, perfect,
// great, good from left to right) are bars with a TargetHitChecker each, their tops on the
// platform's surface at the root's origin; the glows, the perfect zone's sparkles and
// particles; and the platform body under the zones. It starts in its resting look.
engine::Template TargetTemplate(std::string name, std::shared_ptr<GameArt> art,
                                const Settings::TargetLook& look,
                                const Settings::TargetSizeLook& size);

// The markers the targets' authoring operations copy: a moving target's destination (its first
// child the ghost), a moving target's base (a MovingTargetBase with a ground outline), an extra
// camera point, and a boss waypoint (its first child the marker).
engine::Template TargetDestinationTemplate(std::string name, std::shared_ptr<GameArt> art,
                                           Settings::TargetMarkerLook look);
engine::Template MovingTargetBaseTemplate(std::string name, std::shared_ptr<GameArt> art,
                                          Settings::TargetMarkerLook look,
                                          Settings::GroundLook ground);
engine::Template AdditionalCameraTargetTemplate(std::string name);
engine::Template BossTargetPointTemplate(std::string name, std::shared_ptr<GameArt> art,
                                         Settings::TargetMarkerLook look);

}  // namespace Reachling
