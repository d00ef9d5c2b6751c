#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

namespace Reachling {

// The puff of feathers a chicken leaves where it lands.
class ChickenFeather : public engine::Component {
public:
    // Played once when the effect is shown.
    std::string fallContact = "FallContact";
    engine::Ref<engine::SkeletonAnimation> skeleton;

    // Places the effect at `_pos` (z = 0) and plays `fallContact` once.
    void Show(engine::Vector2 _pos);
};

}  // namespace Reachling
