#pragma once

#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "game/levels/FinishFlagLook.h"

namespace Reachling {

class GameArt;

// The finish flag: a FinishFlag root at the foot of the pole's target, a child "Flag" with the
// waving pole-and-flag skeleton and a child "Confetti" whose particle system is the flag's
// confetti (idle until ShowConfetti).
engine::Template FinishFlagTemplate(std::string name, std::shared_ptr<GameArt> art,
                                    Settings::FinishFlagLook look);

}  // namespace Reachling
