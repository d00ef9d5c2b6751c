/*
 * Looks up the ground material and backgrounds that belong to a world theme. Material builds its
 * result from the settings on first request and keeps it in made_, indexed by the theme's numeric
 * value. A new theme needs a case in both switches and room in that array.
 */
#include "game/levels/LevelGroup.h"

#include "engine/render/Material.h"
#include "engine/render/ProceduralTexture.h"

namespace Reachling {

const GroundMaterial& LevelGroup::MaterialData(LevelTheme theme) const {
    switch (theme) {
        case LevelTheme::rock1:
            return rock1Material;
        case LevelTheme::rock2:
            return rock2Material;
        case LevelTheme::rock3:
            return rock3Material;
        case LevelTheme::rock4:
            return rock4Material;
        case LevelTheme::rock5:
            return rock5Material;
        case LevelTheme::grass:
            return grassMaterial;
        case LevelTheme::mud1:
            return mud1Material;
        case LevelTheme::mud2:
            return mud2Material;
        case LevelTheme::sand:
            return sandMaterial;
        case LevelTheme::ice:
            return iceMaterial;
    }
    // Reached only for a value outside the listed themes, which gets the rock1 settings.
    return rock1Material;
}

// Returns a reference into this group, so it must not be used after the group is gone.
const std::vector<engine::TemplateRef>& LevelGroup::Backgrounds(LevelTheme theme) const {
    switch (theme) {
        case LevelTheme::rock1:
            return rock1Backgrounds;
        case LevelTheme::rock2:
            return rock2Backgrounds;
        case LevelTheme::rock3:
            return rock3Backgrounds;
        case LevelTheme::rock4:
            return rock4Backgrounds;
        case LevelTheme::rock5:
            return rock5Backgrounds;
        case LevelTheme::grass:
            return grassBackgrounds;
        case LevelTheme::mud1:
            return mud1Backgrounds;
        case LevelTheme::mud2:
            return mud2Backgrounds;
        case LevelTheme::sand:
            return sandBackgrounds;
        case LevelTheme::ice:
            return iceBackgrounds;
    }
    return rock1Backgrounds;
}

std::shared_ptr<engine::Material> LevelGroup::Material(LevelTheme theme) const {
    auto index = static_cast<size_t>(theme);
    // A theme value beyond the array gives null here, before it can index made_ out of bounds.
    if (index >= made_.size()) {
        return nullptr;
    }
    if (made_[index]) {
        return made_[index];
    }
    const GroundMaterial& data = MaterialData(theme);
    if (data.texture.empty()) {
        return nullptr;
    }
    std::shared_ptr<engine::Texture> texture =
        engine::ProceduralTexture::Load(texturesDir + "/" + data.texture + ".json");
    // A failed load is not remembered: made_ stays empty, and the next call tries again.
    if (!texture) {
        return nullptr;
    }
    // Scale and colour are read only now; later changes to the theme's settings do not reach a
    // material already made.
    made_[index] = engine::Material::Textured(texture, data.scale, {0, 0}, data.color);
    return made_[index];
}

}  // namespace Reachling
