#include "engine/ui/ShapePictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

int PixelsFor(float units, float scale) {
    return std::max(1, static_cast<int>(std::lround(units * scale)));
}

}  // namespace

std::shared_ptr<Sprite> ShapePictures::Rounded(Vector2 size, float radius) {
    int w = PixelsFor(size.x, scale_);
    int h = PixelsFor(size.y, scale_);
    return PaintRounded(w, h, std::min(radius * scale_, static_cast<float>(std::min(w, h)) / 2));
}

std::shared_ptr<Sprite> ShapePictures::RoundedSliced(Vector2 size, float radius) {
    int w = PixelsFor(size.x, scale_);
    int h = PixelsFor(size.y, scale_);
    float r = std::min(radius * scale_, static_cast<float>(std::min(w, h)) / 2);
    // Past the corners every column (and row) of the full picture is the same, so the corners
    // and one middle pixel paint exactly what the full size would show.
    int keep = 2 * static_cast<int>(std::ceil(r)) + 1;
    const auto& texture = PaintRounded(std::min(w, keep), std::min(h, keep), r)->texture();
    // The corners keep the size they were painted for on whichever canvas shows them.
    auto sprite = Sprite::Create(texture, {0.5f, 0.5f}, scale_);
    // Half of each side, so the stretched middle samples the centre of the middle pixel.
    sprite->SetBorder(
        {static_cast<float>(texture->width()) / 2, static_cast<float>(texture->height()) / 2});
    return sprite;
}

std::shared_ptr<Sprite> ShapePictures::PaintRounded(int w, int h, float r) {
    std::string key = "rounded:" + std::to_string(w) + "x" + std::to_string(h) + ":" +
                      std::to_string(std::lround(r * 4));
    if (auto it = cache_.find(key); it != cache_.end()) {
        return it->second;
    }
    auto texture = Texture::Create(w, h, Color(1, 1, 1, 0));
    texture->wrap = TextureWrap::Clamp;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Signed distance from the pixel centre to the shape, negative inside.
            float px = std::fabs(static_cast<float>(x) + 0.5f - static_cast<float>(w) / 2) -
                       (static_cast<float>(w) / 2 - r);
            float py = std::fabs(static_cast<float>(y) + 0.5f - static_cast<float>(h) / 2) -
                       (static_cast<float>(h) / 2 - r);
            float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) +
                            std::min(std::max(px, py), 0.0f) - r;
            texture->SetPixel(x, y, Color(1, 1, 1, Clamp01(0.5f - outside)));
        }
    }
    auto sprite = Sprite::Create(texture);
    cache_.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<Sprite> ShapePictures::Ring(float diameter, float thickness) {
    int d = PixelsFor(diameter, scale_);
    float t = thickness * scale_;
    std::string key = "ring:" + std::to_string(d) + ":" + std::to_string(std::lround(t * 4));
    if (auto it = cache_.find(key); it != cache_.end()) {
        return it->second;
    }
    auto texture = Texture::Create(d, d, Color(1, 1, 1, 0));
    texture->wrap = TextureWrap::Clamp;
    float outer = static_cast<float>(d) / 2;
    float middle = outer - t / 2;
    for (int y = 0; y < d; ++y) {
        for (int x = 0; x < d; ++x) {
            float distance = std::hypot(static_cast<float>(x) + 0.5f - outer,
                                        static_cast<float>(y) + 0.5f - outer);
            float outside = std::fabs(distance - middle) - t / 2;
            texture->SetPixel(x, y, Color(1, 1, 1, Clamp01(0.5f - outside)));
        }
    }
    auto sprite = Sprite::Create(texture);
    cache_.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<Sprite> ShapePictures::Painted(
    const std::string& key, Vector2 size, const std::function<bool(float x, float y)>& inside) {
    int w = PixelsFor(size.x, scale_);
    int h = PixelsFor(size.y, scale_);
    std::string fullKey = key + ":" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = cache_.find(fullKey); it != cache_.end()) {
        return it->second;
    }
    auto texture = Texture::Create(w, h, Color(1, 1, 1, 0));
    texture->wrap = TextureWrap::Clamp;
    constexpr int kSamples = 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    float ux = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples -
                                static_cast<float>(w) / 2) /
                               scale_;
                    // Texture rows run down from the top; the shape's y runs up.
                    float uy = (static_cast<float>(h) / 2 - static_cast<float>(y) -
                                (static_cast<float>(sy) + 0.5f) / kSamples) /
                               scale_;
                    covered += inside(ux, uy) ? 1 : 0;
                }
            }
            texture->SetPixel(x, y,
                              Color(1, 1, 1, static_cast<float>(covered) / (kSamples * kSamples)));
        }
    }
    auto sprite = Sprite::Create(texture);
    cache_.emplace(fullKey, sprite);
    return sprite;
}

std::shared_ptr<Texture> ShapePictures::Gradient(Color top, Color bottom) {
    auto texture = Texture::Create(4, 256);
    texture->wrap = TextureWrap::Clamp;
    for (int y = 0; y < 256; ++y) {
        Color c = Color::Lerp(top, bottom, static_cast<float>(y) / 255.0f);
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel(x, y, c);
        }
    }
    return texture;
}

}  // namespace engine
