/*
 * Gives an object that has a 2D shape a new PlatformPattern, handing over the material before the
 * pattern generates its texture.
 */
#include "game/levels/GroundExtension.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/PlatformPattern.h"

namespace Reachling {

void GroundExtension::Init(std::shared_ptr<engine::Material> _mat) {
    if (!GetComponent<engine::Shape2D>()) {
        return;
    }
    PlatformPattern& pattern = gameObject().AddComponent<PlatformPattern>();
    pattern.groundMaterial = std::move(_mat);
    pattern.GenerateTexture();
}

}  // namespace Reachling
