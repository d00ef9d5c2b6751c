#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// How a renderer colours its triangles. "Sprites/Default" multiplies vertex colours by
// `color` and samples `mainTexture` (if any) with `mainTextureScale` and `mainTextureOffset`
// (uv * scale + offset), repeating it when the texture repeats. Every shader name draws that
// way; the name is kept for lookups and logs.
class Material {
public:
    explicit Material(std::string shaderName = "Sprites/Default") : shader(std::move(shaderName)) {}

    static std::shared_ptr<Material> Create(std::string shaderName = "Sprites/Default") {
        return std::make_shared<Material>(std::move(shaderName));
    }
    static std::shared_ptr<Material> Textured(std::shared_ptr<Texture> texture,
                                              Vector2 scale = {1, 1}, Vector2 offset = {0, 0},
                                              Color tint = Color::White());

    // The texture coordinate `uv` maps to.
    Vector2 TransformUv(Vector2 uv) const {
        return {uv.x * mainTextureScale.x + mainTextureOffset.x,
                uv.y * mainTextureScale.y + mainTextureOffset.y};
    }

    // The most texture repeats per unit that settings may ask for, either way along an axis:
    // past it a repeat is smaller than a pixel at the game's zoom, and every repeat is a piece
    // the software rasteriser cuts and draws.
    static constexpr float kMaxTextureScale = 16;

    std::string shader;
    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale = {1, 1};
    Vector2 mainTextureOffset = {0, 0};
};

}  // namespace engine
