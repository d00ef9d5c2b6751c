/*
 * Checks the bloom filter on pictures built in memory, then the bloom effect on a rendered frame.
 * The filter takes four bytes per pixel with a row length in bytes and produces a glow picture a
 * quarter as wide and high, which the tests read pixel by pixel. The paint test draws a square
 * through RenderFixture and samples the frame inside and beside it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/BloomFilter.h"

namespace {

using engine::BloomFilter;
using engine::BloomSettings;
using engine::Color;

// A black picture with one square of `value` grey, 8 pixels wide, at (x, y).
std::vector<uint8_t> PictureWithSquare(int width, int height, int x, int y, uint8_t value) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 0);
    // Nothing is clipped, so the square must lie wholly inside: x + 8 may not exceed the width,
    // nor y + 8 the height.
    for (int j = y; j < y + 8; ++j) {
        for (int i = x; i < x + 8; ++i) {
            uint8_t* p = &pixels[static_cast<size_t>((j * width + i) * 4)];
            p[0] = p[1] = p[2] = value;
            p[3] = 255;
        }
    }
    return pixels;
}

// Takes coordinates in the glow picture, not the source, and reads only the first channel, which
// is enough for grey input.
int GlowAt(const BloomFilter& filter, int x, int y) {
    return filter.glow()[static_cast<size_t>((y * filter.glowWidth() + x) * 4)];
}

TEST(BloomFilterTest, OnlyWhatIsBrighterThanTheThresholdGlowsAndTheGlowSpreads) {
    struct Case {
        uint8_t square;
        bool glows;
    };
    // Grey 230 glows and 200 does not, so the default threshold has to lie between them.
    const Case cases[] = {{255, true}, {230, true}, {200, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.square));
        std::vector<uint8_t> picture = PictureWithSquare(64, 48, 28, 20, c.square);
        BloomFilter filter;
        filter.Build(picture.data(), 64, 48, 64 * 4, BloomSettings{});
        ASSERT_EQ(filter.glowWidth(), 16);
        ASSERT_EQ(filter.glowHeight(), 12);
        // The square covers x 28 to 35 and y 20 to 27; its centre (32, 24) divided by 4 is (8, 6).
        int centre = GlowAt(filter, 8, 6);
        EXPECT_EQ(centre > 0, c.glows) << centre;
        if (c.glows) {
            // Glow column 11 stands for source columns 44 to 47, well past the square's last
            // column, 35, so light there can only come from the spreading.
            int beside = GlowAt(filter, 11, 6);
            EXPECT_GT(beside, 0) << "the glow reaches past the square";
            EXPECT_LT(beside, centre) << "and fades with distance";
            EXPECT_EQ(GlowAt(filter, 0, 0), 0) << "far away stays dark";
        }
    }
}

TEST(BloomFilterTest, SizesRoundUpAndAnEmptyPictureGivesNoGlow) {
    BloomFilter filter;
    std::vector<uint8_t> picture(static_cast<size_t>(10 * 5 * 4), 255);
    filter.Build(picture.data(), 10, 5, 10 * 4, BloomSettings{});
    // 10 / 4 = 2.5 becomes 3 and 5 / 4 = 1.25 becomes 2, so the pixels left over at the edges are
    // still covered.
    EXPECT_EQ(filter.glowWidth(), 3);
    EXPECT_EQ(filter.glowHeight(), 2);
    // The same filter is reused, so an empty picture must also clear the glow of the previous
    // build.
    filter.Build(nullptr, 0, 0, 0, BloomSettings{});
    EXPECT_EQ(filter.glowWidth(), 0);
    EXPECT_TRUE(filter.glow().empty());
}

class BloomPaintTest : public RenderFixture {};

// A white square on black: beside it the picture is black without bloom and lit with it.
TEST_F(BloomPaintTest, AnEnabledBloomLightsThePictureAroundBrightAreas) {
    Quad({0, 0, 0}, {1, 1}, Color::White());
    auto& bloom = camera->gameObject().AddComponent<engine::BloomEffect>();
    struct Case {
        bool enabled;
        bool lit;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.enabled ? "on" : "off");
        bloom.SetEnabled(c.enabled);
        Frame();
        // The square ends at x = 0.5, so this point is outside it and lit only by the glow.
        Color beside = At({0.7f, 0});
        EXPECT_EQ(beside.r > 0.02f, c.lit) << beside.r;
        // Bloom must leave the square itself white, on or off.
        EXPECT_TRUE(Near(At({0, 0}), Color::White()));
    }
}

}  // namespace
