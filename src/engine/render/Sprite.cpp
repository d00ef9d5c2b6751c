/*
 * Builds sprites from a pixel rectangle of a texture or from a plain size, keeping the pixel
 * rectangle and the world size in step through pixels per unit.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    // Zero or negative falls back to 100, keeping the divisions below valid. A 128-pixel width at
    // 64 pixels per unit becomes 2 units.
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    sprite->size_ = {rect.width / sprite->pixelsPerUnit_, rect.height / sprite->pixelsPerUnit_};
    sprite->texture_ = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot,
                                       float pixelsPerUnit) {
    Rect whole;
    if (texture) {
        whole = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
    return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Solid(Vector2 size, Vector2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->pivot_ = pivot;
    sprite->size_ = size;
    // Works backwards from the world size, so that rect divided by pixels per unit still gives the
    // size.
    sprite->rect_ = {0, 0, size.x * sprite->pixelsPerUnit_, size.y * sprite->pixelsPerUnit_};
    return sprite;
}

Rect Sprite::uvRect() const {
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) {
        // Without texture pixels to divide by, the full unit square is returned.
        return {0, 0, 1, 1};
    }
    float w = static_cast<float>(texture_->width());
    float h = static_cast<float>(texture_->height());
    // In a 128x64 texture, the rect {32, 0, 32, 64} becomes {0.25, 0, 0.25, 1}.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
