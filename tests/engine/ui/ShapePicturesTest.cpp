#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/ShapePictures.h"

using namespace engine;

namespace {

// The alpha byte of pixel (x, y).
int AlphaAt(const Texture& texture, int x, int y) {
    return static_cast<int>(std::lround(texture.GetPixel(x, y).a * 255.0f));
}

// The largest difference between the picture's alpha and `expected(x, y)`, a 0–1 coverage.
int LargestAlphaError(const Texture& texture, const std::function<float(int, int)>& expected) {
    int worst = 0;
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            int want = static_cast<int>(std::lround(Clamp01(expected(x, y)) * 255.0f));
            worst = std::max(worst, std::abs(AlphaAt(texture, x, y) - want));
        }
    }
    return worst;
}

struct PaintedCase {
    std::string name;
    float size;
    std::function<bool(float, float)> inside;
};

}  // namespace

// Painting samples only the pixels next to an edge in full; every pixel must still come out
// as sampling each of them 16 times would, and the picture must stay white.
TEST(ShapePicturesTest, PaintedShapesMatchSixteenSamplesAtEveryPixel) {
    auto disc = [](float r) { return [r](float x, float y) { return x * x + y * y <= r * r; }; };
    const std::vector<PaintedCase> cases = {
        {"disc", 41, disc(20.5f)},
        {"off-centre disc", 64,
         [](float x, float y) { return (x - 9) * (x - 9) + (y + 5) * (y + 5) <= 14 * 14; }},
        // A triangle whose tip touches the picture's edge.
        {"spike", 50, [](float x, float y) { return y >= -25 && std::fabs(x) <= (y + 25) * 0.3f; }},
        {"ring with a hole", 80,
         [](float x, float y) {
             float r = std::sqrt(x * x + y * y);
             return r <= 38 && r >= 14;
         }},
        // Teeth and slots two pixels wide.
        {"stripes", 60,
         [](float x, float y) {
             float phase = (x + y) / 4;
             return phase - std::floor(phase) < 0.5f;
         }},
        {"everything", 17, [](float, float) { return true; }},
        {"nothing", 17, [](float, float) { return false; }},
    };
    for (const PaintedCase& c : cases) {
        ShapePictures pictures(1);
        const Texture& texture = *pictures.Painted(c.name, {c.size, c.size}, c.inside)->texture();
        int w = texture.width();
        int h = texture.height();
        int error = LargestAlphaError(texture, [&](int x, int y) {
            int count = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    float ux = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4 -
                               static_cast<float>(w) / 2;
                    float uy = static_cast<float>(h) / 2 - static_cast<float>(y) -
                               (static_cast<float>(sy) + 0.5f) / 4;
                    count += c.inside(ux, uy) ? 1 : 0;
                }
            }
            return static_cast<float>(count) / 16;
        });
        EXPECT_LE(error, 1) << c.name;
        EXPECT_EQ(texture.GetPixel(w / 2, h / 2).r, 1.0f) << c.name;
    }
}

// Rounded pictures and rings are painted a quarter at a time and mirrored: every pixel of
// even and odd sizes must be the distance-based coverage of its own centre.
TEST(ShapePicturesTest, RoundedPicturesAndRingsCoverEachPixelByItsDistanceFromTheEdge) {
    struct RoundedCase {
        float width;
        float height;
        float radius;
    };
    const std::vector<RoundedCase> rounded = {
        {40, 40, 20}, {41, 41, 20.5f}, {90, 31, 12}, {33, 70, 16.5f}, {9, 5, 0}};
    for (const RoundedCase& c : rounded) {
        ShapePictures pictures(1);
        const Texture& texture = *pictures.Rounded({c.width, c.height}, c.radius)->texture();
        float w = static_cast<float>(texture.width());
        float h = static_cast<float>(texture.height());
        int error = LargestAlphaError(texture, [&](int x, int y) {
            float px = std::fabs(static_cast<float>(x) + 0.5f - w / 2) - (w / 2 - c.radius);
            float py = std::fabs(static_cast<float>(y) + 0.5f - h / 2) - (h / 2 - c.radius);
            float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) +
                            std::min(std::max(px, py), 0.0f) - c.radius;
            return 0.5f - outside;
        });
        EXPECT_LE(error, 1) << c.width << "x" << c.height << " radius " << c.radius;
    }
    for (float diameter : {60.0f, 61.0f}) {
        ShapePictures pictures(1);
        const Texture& texture = *pictures.Ring(diameter, 6)->texture();
        float half = diameter / 2;
        int error = LargestAlphaError(texture, [&](int x, int y) {
            float distance = std::hypot(static_cast<float>(x) + 0.5f - half,
                                        static_cast<float>(y) + 0.5f - half);
            return 0.5f - (std::fabs(distance - (half - 3)) - 3);
        });
        EXPECT_LE(error, 1) << "ring " << diameter;
    }
}
