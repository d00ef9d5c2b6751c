#include "engine/ui/ShapePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

int PixelsFor(float units, float scale) {
    return std::max(1, static_cast<int>(std::lround(units * scale)));
}

// A 0–1 coverage as a byte without a call into the maths library (the painters below ask for
// one per pixel).
uint8_t CoverageByte(float coverage) {
    return static_cast<uint8_t>(Clamp01(coverage) * 255.0f + 0.5f);
}

// White pixels whose alpha the painters fill in, rows top to bottom: an alpha texture, a
// quarter of the memory of RGBA.
class WhitePicture {
public:
    WhitePicture(int width, int height)
        : width_(width),
          height_(height),
          alpha_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    void SetAlpha(int x, int y, uint8_t alpha) {
        alpha_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
            alpha;
    }
    // The same alpha at (x, y) and its mirror images across both centre lines.
    void SetAlphaMirrored(int x, int y, uint8_t alpha) {
        SetAlpha(x, y, alpha);
        SetAlpha(width_ - 1 - x, y, alpha);
        SetAlpha(x, height_ - 1 - y, alpha);
        SetAlpha(width_ - 1 - x, height_ - 1 - y, alpha);
    }
    // Columns x to width - 1 - x of row y and of its mirror row made opaque.
    void FillOpaqueRowMirrored(int x, int y) {
        for (int row : {y, height_ - 1 - y}) {
            uint8_t* start = &alpha_[static_cast<size_t>(row) * static_cast<size_t>(width_) +
                                     static_cast<size_t>(x)];
            std::memset(start, 255, static_cast<size_t>(std::max(width_ - 2 * x, 0)));
        }
    }
    std::shared_ptr<Sprite> ToSprite() {
        auto texture = Texture::FromAlpha(width_, height_, std::move(alpha_));
        texture->wrap = TextureWrap::Clamp;
        return Sprite::Create(texture);
    }

private:
    int width_;
    int height_;
    std::vector<uint8_t> alpha_;
};

// Paints a shape that is the same across both centre lines: `coverage(dx, dy)` takes the pixel
// centre's distances from the middle and is asked for one quarter of the pixels only.
template <class Coverage>
std::shared_ptr<Sprite> PaintSymmetric(int w, int h, Coverage coverage) {
    WhitePicture picture(w, h);
    for (int y = 0; y < (h + 1) / 2; ++y) {
        float dy = static_cast<float>(h) / 2 - (static_cast<float>(y) + 0.5f);
        for (int x = 0; x < (w + 1) / 2; ++x) {
            float dx = static_cast<float>(w) / 2 - (static_cast<float>(x) + 0.5f);
            picture.SetAlphaMirrored(x, y, CoverageByte(coverage(dx, dy)));
        }
    }
    return picture.ToSprite();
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
    float innerX = static_cast<float>(w) / 2 - r;
    float innerY = static_cast<float>(h) / 2 - r;
    // The coverage grows from the edge towards the middle along a row: from the first pixel
    // that is covered fully the rest of the row is.
    WhitePicture picture(w, h);
    for (int y = 0; y < (h + 1) / 2; ++y) {
        float py = static_cast<float>(h) / 2 - (static_cast<float>(y) + 0.5f) - innerY;
        float oy = std::max(py, 0.0f);
        // Columns left of the rounded corner's reach are empty.
        int x = 0;
        if (oy > 0 && oy < r + 0.5f) {
            float reach = std::sqrt((r + 0.5f) * (r + 0.5f) - oy * oy);
            x = std::max(0,
                         static_cast<int>(static_cast<float>(w) / 2 - 0.5f - innerX - reach) - 1);
        }
        for (; x < (w + 1) / 2; ++x) {
            float px = static_cast<float>(w) / 2 - (static_cast<float>(x) + 0.5f) - innerX;
            float ox = std::max(px, 0.0f);
            // Signed distance from the pixel centre to the shape, negative inside.
            float outside = std::sqrt(ox * ox + oy * oy) + std::min(std::max(px, py), 0.0f) - r;
            uint8_t alpha = CoverageByte(0.5f - outside);
            if (alpha == 255) {
                picture.FillOpaqueRowMirrored(x, y);
                break;
            }
            picture.SetAlphaMirrored(x, y, alpha);
        }
    }
    auto sprite = picture.ToSprite();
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
    float middle = static_cast<float>(d) / 2 - t / 2;
    auto sprite = PaintSymmetric(d, d, [middle, t](float dx, float dy) {
        float outside = std::fabs(std::sqrt(dx * dx + dy * dy) - middle) - t / 2;
        return 0.5f - outside;
    });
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
    // The shape at `kSamples` x `kSamples` points of the pixel (x, y), counted.
    constexpr int kSamples = 4;
    auto covered = [&](int x, int y) {
        int count = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
            for (int sx = 0; sx < kSamples; ++sx) {
                float ux = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples -
                            static_cast<float>(w) / 2) /
                           scale_;
                // Texture rows run down from the top; the shape's y runs up.
                float uy = (static_cast<float>(h) / 2 - static_cast<float>(y) -
                            (static_cast<float>(sy) + 0.5f) / kSamples) /
                           scale_;
                count += inside(ux, uy) ? 1 : 0;
            }
        }
        return count;
    };
    // First the pixel centres. A pixel next to a centre on the other side of the edge is
    // sampled in full, and so is every neighbour of a pixel found partly covered, so the
    // sampling follows the edge into tips and corners no centre reaches.
    std::vector<uint8_t> centreInside(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        float uy = (static_cast<float>(h) / 2 - static_cast<float>(y) - 0.5f) / scale_;
        for (int x = 0; x < w; ++x) {
            float ux = (static_cast<float>(x) + 0.5f - static_cast<float>(w) / 2) / scale_;
            centreInside[static_cast<size_t>(y) * w + x] = inside(ux, uy) ? 1 : 0;
        }
    }
    auto at = [w](int x, int y) { return static_cast<size_t>(y) * w + static_cast<size_t>(x); };
    std::vector<int> toSample;
    auto mark = [&](int x, int y) { toSample.push_back(static_cast<int>(at(x, y))); };
    // Both pixels of each neighbouring pair (across, down and both diagonals) whose centres
    // differ.
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &centreInside[at(0, y)];
        const uint8_t* below = y + 1 < h ? row + w : nullptr;
        for (int x = 0; x < w; ++x) {
            uint8_t own = row[x];
            if (x + 1 < w && row[x + 1] != own) {
                mark(x, y);
                mark(x + 1, y);
            }
            if (below == nullptr) {
                continue;
            }
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
                if (below[nx] != own) {
                    mark(x, y);
                    mark(nx, y + 1);
                }
            }
        }
    }
    WhitePicture picture(w, h);
    std::vector<uint8_t> sampled(centreInside.size(), 0);
    while (!toSample.empty()) {
        int index = toSample.back();
        toSample.pop_back();
        if (sampled[static_cast<size_t>(index)]) {
            continue;
        }
        sampled[static_cast<size_t>(index)] = 1;
        int x = index % w;
        int y = index / w;
        int count = covered(x, y);
        picture.SetAlpha(x, y, CoverageByte(static_cast<float>(count) / (kSamples * kSamples)));
        if (count == 0 || count == kSamples * kSamples) {
            continue;
        }
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny) {
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
                if (!sampled[at(nx, ny)]) {
                    toSample.push_back(static_cast<int>(at(nx, ny)));
                }
            }
        }
    }
    for (size_t i = 0; i < centreInside.size(); ++i) {
        if (!sampled[i] && centreInside[i]) {
            picture.SetAlpha(static_cast<int>(i % w), static_cast<int>(i / w), 255);
        }
    }
    auto sprite = picture.ToSprite();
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
