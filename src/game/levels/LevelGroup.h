#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "game/core/Enums.h"

namespace Reachling {

// A ground material as settings name it: a procedural texture from assets/textures/ tiled at
// `scale` repeats per world unit, tinted by `color`.
struct GroundMaterial {
    std::string texture;
    engine::Vector2 scale = {1, 1};
    engine::Color color = engine::Color::White();

    template <class V>
    void VisitFields(V& v) {
        v("texture", texture);
        v("scale", scale);
        v("color", color);
    }
    template <class Reader>
    bool CheckFields(Reader& reader) const {
        constexpr double kMax = engine::Material::kMaxTextureScale;
        return reader.CheckRange("scale", scale.x, -kMax, kMax) &&
               reader.CheckRange("scale", scale.y, -kMax, kMax);
    }
};

// Per world theme, the ground material and the background templates.
struct LevelGroup {
    std::vector<engine::TemplateRef> rock1Backgrounds, rock2Backgrounds, rock3Backgrounds,
        rock4Backgrounds, rock5Backgrounds, grassBackgrounds, sandBackgrounds, mud1Backgrounds,
        mud2Backgrounds, iceBackgrounds;
    GroundMaterial rock1Material, rock2Material, rock3Material, rock4Material, rock5Material,
        grassMaterial, sandMaterial, mud1Material, mud2Material, iceMaterial;

    template <class V>
    void VisitFields(V& v) {
        v("rock1Backgrounds", rock1Backgrounds);
        v("rock2Backgrounds", rock2Backgrounds);
        v("rock3Backgrounds", rock3Backgrounds);
        v("rock4Backgrounds", rock4Backgrounds);
        v("rock5Backgrounds", rock5Backgrounds);
        v("grassBackgrounds", grassBackgrounds);
        v("sandBackgrounds", sandBackgrounds);
        v("mud1Backgrounds", mud1Backgrounds);
        v("mud2Backgrounds", mud2Backgrounds);
        v("iceBackgrounds", iceBackgrounds);
        v("rock1Material", rock1Material);
        v("rock2Material", rock2Material);
        v("rock3Material", rock3Material);
        v("rock4Material", rock4Material);
        v("rock5Material", rock5Material);
        v("grassMaterial", grassMaterial);
        v("sandMaterial", sandMaterial);
        v("mud1Material", mud1Material);
        v("mud2Material", mud2Material);
        v("iceMaterial", iceMaterial);
    }

    // Where the textures named above live; set by whoever loads the record.
    std::string texturesDir;

    // The theme's ground material, made on first use and shared after; null when the theme
    // names no texture or it does not load.
    std::shared_ptr<engine::Material> Material(LevelTheme theme) const;
    // The theme's background templates, in order.
    const std::vector<engine::TemplateRef>& Backgrounds(LevelTheme theme) const;

private:
    const GroundMaterial& MaterialData(LevelTheme theme) const;
    mutable std::array<std::shared_ptr<engine::Material>, 10> made_;
};

}  // namespace Reachling
