#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture with the size it has in the world, or a plain coloured rectangle
// of a given world size (no texture).
class Sprite {
public:
    // `rect` is in texture pixels from the bottom-left; `pivot` is where the object's origin
    // sits in the rectangle (0..1, (0.5, 0.5) the centre).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // A plain rectangle `size` world units large.
    static std::shared_ptr<Sprite> Solid(Vector2 size, Vector2 pivot = {0.5f, 0.5f});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units at scale 1.
    Vector2 size() const { return size_; }
    // The local-space rectangle (before the object's transform), pivot at the origin.
    Rect localRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
    // Texture coordinates of the rectangle's corners, 0..1 from the bottom-left.
    Rect uvRect() const;
    // How many texture pixels each side keeps unstretched when an image draws the sprite in
    // nine pieces (x: left and right, y: bottom and top); may be fractional.
    Vector2 border() const { return border_; }
    void SetBorder(Vector2 border) { border_ = border; }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_ = {0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    Vector2 size_;
    Vector2 border_;
};

}  // namespace engine
