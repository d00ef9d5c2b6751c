#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as one quad through the object's transform, tinted by `color` times the
// material's colour. Without a sprite it draws nothing.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // The world box around the transformed quad; a zero box at the object without a sprite.
    Bounds bounds() const override;
    void Draw(DrawList& list) override;
};

}  // namespace engine
