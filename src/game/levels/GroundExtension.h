#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace Reachling {

// The ground strip below a level; textured with the theme's ground at every set-up.
class GroundExtension : public engine::Component {
public:
    // Textures the strip's 2D shape with the ground material; an object without a shape stays
    // as it is.
    void Init(std::shared_ptr<engine::Material> _mat);
};

}  // namespace Reachling
