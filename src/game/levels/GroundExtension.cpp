#include "game/levels/GroundExtension.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/shapes/Shape2D.h"

namespace Reachling {

void GroundExtension::Init(std::shared_ptr<engine::Material> _mat) {
    if (engine::Shape2D* shape = GetComponent<engine::Shape2D>()) {
        shape->SetSharedMaterial(std::move(_mat));
    }
}

}  // namespace Reachling
