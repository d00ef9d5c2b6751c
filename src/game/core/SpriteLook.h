#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSettingsReader.h"

namespace Reachling::Settings {

// A texture from assets/textures as a material: tint and repeats.
struct MaterialLook {
    // A procedural texture description in assets/textures; empty for a plain colour.
    std::string texture;
    // A second description multiplied over the first, stretched to its size: shading across
    // a pattern (the procedural kinds vary along one direction each).
    std::string overlay;
    engine::Vector2 textureScale = {1, 1};
    engine::Vector2 textureOffset = {0, 0};
    engine::Color color = engine::Color::White();

    template <class V>
    void VisitFields(V& v) {
        v("texture", texture);
        v("overlay", overlay);
        v("textureScale", textureScale);
        v("textureOffset", textureOffset);
        v("color", color);
    }
    template <class Reader>
    bool CheckFields(Reader& reader) const {
        constexpr double kMax = engine::Material::kMaxTextureScale;
        return reader.CheckRange("textureScale", textureScale.x, -kMax, kMax) &&
               reader.CheckRange("textureScale", textureScale.y, -kMax, kMax);
    }
};

// A sprite on its own child object: a texture (or a plain rectangle), the part of it shown,
// where it sits under its parent, how large it is in world units and how it sorts.
struct SpriteLook {
    std::string name;
    // A procedural texture description in assets/textures; empty for a plain rectangle.
    std::string texture;
    // The part of the texture shown, as fractions of its size from the bottom-left.
    engine::Vector2 regionMin = {0, 0};
    engine::Vector2 regionMax = {1, 1};
    // Where the object's origin sits in the sprite, (0.5, 0.5) the centre.
    engine::Vector2 pivot = {0.5f, 0.5f};
    engine::Vector2 position;
    engine::Vector2 size = {1, 1};
    float rotation = 0;
    engine::Color color = engine::Color::White();
    int sortingOrder = 0;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("texture", texture);
        v("regionMin", regionMin);
        v("regionMax", regionMax);
        v("pivot", pivot);
        v("position", position);
        v("size", size);
        v("rotation", rotation);
        v("color", color);
        v("sortingOrder", sortingOrder);
    }
};

// A particle system on its own child object: what it emits and the texture of its particles.
struct ParticleLook {
    std::string name;
    engine::ParticleSettings settings;
    // Particles are plain quads without a texture.
    std::string texture;
    engine::Vector2 position;
    std::string sortingLayer;
    int sortingOrder = 0;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("settings", settings);
        v("texture", texture);
        v("position", position);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
    }
};

}  // namespace Reachling::Settings
