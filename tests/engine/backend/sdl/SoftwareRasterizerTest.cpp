#include "engine/backend/sdl/SoftwareRasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Texture.h"

using namespace engine;

namespace {

struct RasterPixel {
    int r, g, b, a;
};

RasterPixel RasterPixelAt(const SoftwareRasterizer& raster, int x, int y) {
    const uint8_t* p = &raster.pixels()[(static_cast<size_t>(y) * raster.width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A square from (x0, y0) to (x1, y1) in output pixels cut into triangles along its diagonal,
// or into a fan around its centre, its texture coordinates running from `uvLo` to `uvHi`.
struct RasterSquare {
    std::vector<SoftwareRasterizer::Corner> corners;
    std::vector<int> indices;
};
RasterSquare MakeRasterSquare(float x0, float y0, float x1, float y1, Color color,
                              Vector2 uvLo = {0, 0}, Vector2 uvHi = {1, 1}, bool fan = false) {
    // y down on the output, v up in the texture: the top edge has v = uvHi.y.
    RasterSquare s;
    s.corners = {{{x0, y1}, color, {uvLo.x, uvLo.y}},
                 {{x1, y1}, color, {uvHi.x, uvLo.y}},
                 {{x1, y0}, color, {uvHi.x, uvHi.y}},
                 {{x0, y0}, color, {uvLo.x, uvHi.y}}};
    if (!fan) {
        s.indices = {0, 1, 2, 0, 2, 3};
        return s;
    }
    // An off-centre inner corner, so the internal edges run at odd slopes.
    const float t = 0.37f;
    const float k = 0.61f;
    s.corners.push_back({{x0 + (x1 - x0) * t, y0 + (y1 - y0) * k},
                         color,
                         {uvLo.x + (uvHi.x - uvLo.x) * t, uvHi.y - (uvHi.y - uvLo.y) * k}});
    s.indices = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    return s;
}

void DrawRasterSquare(SoftwareRasterizer& raster, const RasterSquare& s,
                      const Texture* texture = nullptr) {
    raster.DrawTriangles(s.corners.data(), s.corners.size(), s.indices.data(), s.indices.size(),
                         texture);
}

// A texture whose texels are a smooth function of their place: red rises along x, green
// along y, so any shift of the texture shows as a change of value.
std::shared_ptr<Texture> RampTexture(int size, TextureWrap wrap, TextureFilter filter) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 255 / (size - 1)),
                                     static_cast<uint8_t>(y * 255 / (size - 1)), 0, 255});
        }
    }
    auto texture = Texture::FromPixels(size, size, std::move(rgba));
    texture->wrap = wrap;
    texture->filter = filter;
    return texture;
}

}  // namespace

TEST(SoftwareRasterizer, SharedEdgesCoverEveryPixelOnce) {
    // Half-transparent white over black: a pixel drawn twice is brighter, a missed one black.
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        bool fan;
    };
    const Case cases[] = {
        {"whole pixels, one diagonal", 4, 4, 28, 28, false},
        {"fractional corners, one diagonal", 3.3f, 4.71f, 27.6f, 29.02f, false},
        {"fractional corners, a fan of four", 2.45f, 3.55f, 29.45f, 26.25f, true},
        {"thin and long", 1.2f, 10.55f, 30.8f, 12.9f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwareRasterizer raster;
        raster.Resize(32, 32);
        raster.Clear(Color::Black());
        DrawRasterSquare(raster, MakeRasterSquare(c.x0, c.y0, c.x1, c.y1, {1, 1, 1, 0.5f}, {0, 0},
                                                  {1, 1}, c.fan));
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                float px = static_cast<float>(x) + 0.5f;
                float py = static_cast<float>(y) + 0.5f;
                bool inside = px > c.x0 && px < c.x1 && py > c.y0 && py < c.y1;
                int expected = inside ? 128 : 0;
                ASSERT_EQ(RasterPixelAt(raster, x, y).r, expected) << "pixel " << x << ", " << y;
            }
        }
    }
}

TEST(SoftwareRasterizer, TextureRunsOnAcrossInternalEdgesAndTiles) {
    // Every pixel shows the texture where its centre lies, whichever triangle drew it, and a
    // repeated texture wraps per pixel: no step along a diagonal, no seam between tiles.
    struct Case {
        const char* what;
        Vector2 uvLo;  // whole tiles: they change nothing
        Vector2 tiles;
        TextureWrap wrap;
        bool fan;
    };
    const Case cases[] = {
        {"once across, one diagonal", {0, 0}, {1, 1}, TextureWrap::Clamp, false},
        {"once across, a fan", {0, 0}, {1, 1}, TextureWrap::Clamp, true},
        {"three tiles across, a fan", {0, 0}, {3, 3}, TextureWrap::Repeat, true},
        {"far-off tiles", {4000, -2000}, {3, 3}, TextureWrap::Repeat, false},
    };
    const int kSize = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto texture = RampTexture(16, c.wrap, TextureFilter::Nearest);
        SoftwareRasterizer raster;
        raster.Resize(kSize, kSize);
        raster.Clear(Color::Black());
        DrawRasterSquare(
            raster,
            MakeRasterSquare(0, 0, kSize, kSize, Color::White(), c.uvLo, c.uvLo + c.tiles, c.fan),
            texture.get());
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Texel of the pixel centre: u along x, v up (row 0 of the texture on top).
                double u = (x + 0.5) / kSize * c.tiles.x;
                double fromTop = (y + 0.5) / kSize * c.tiles.y;
                int tx = static_cast<int>(std::floor(u * 16)) % 16;
                int ty = static_cast<int>(std::floor(fromTop * 16)) % 16;
                RasterPixel p = RasterPixelAt(raster, x, y);
                ASSERT_NEAR(p.r, tx * 255 / 15, 1) << "pixel " << x << ", " << y;
                ASSERT_NEAR(p.g, ty * 255 / 15, 1) << "pixel " << x << ", " << y;
            }
        }
    }
}

TEST(SoftwareRasterizer, TextureDrawnSmallIsAveragedNotPicked) {
    // A fine checkerboard drawn at a quarter of its size: one pixel covers four by four texels,
    // so a filtered picture is an even grey, where picking texels gives black and white.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t v = (x + y) % 2 ? 255 : 0;
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    }
    auto texture = Texture::FromPixels(64, 64, std::move(rgba));
    texture->filter = TextureFilter::Linear;
    SoftwareRasterizer raster;
    raster.Resize(16, 16);
    raster.Clear(Color::Black());
    DrawRasterSquare(raster, MakeRasterSquare(0, 0, 16, 16, Color::White()), texture.get());
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_NEAR(RasterPixelAt(raster, x, y).r, 128, 3) << "pixel " << x << ", " << y;
        }
    }
}

TEST(SoftwareRasterizer, DiscDrawnSmallKeepsASoftEdge) {
    // A hard-edged disc, 128 texels across, drawn 20 pixels across over black: its rim is a
    // ramp of partly covered pixels, not a staircase of full and empty ones.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            double dx = x + 0.5 - 64;
            double dy = y + 0.5 - 64;
            uint8_t a = dx * dx + dy * dy <= 62.0 * 62.0 ? 255 : 0;
            rgba.insert(rgba.end(), {255, 255, 255, a});
        }
    }
    auto disc = Texture::FromPixels(128, 128, std::move(rgba));
    disc->wrap = TextureWrap::Clamp;
    SoftwareRasterizer raster;
    raster.Resize(24, 24);
    raster.Clear(Color::Black());
    DrawRasterSquare(raster, MakeRasterSquare(2, 2, 22, 22, Color::White()), disc.get());
    int partial = 0;
    for (int x = 0; x < 24; ++x) {
        int r = RasterPixelAt(raster, x, 12).r;
        partial += r > 20 && r < 235;
    }
    // Along the middle row: a soft pixel at each side at least, the centre full.
    EXPECT_GE(partial, 2);
    EXPECT_GT(RasterPixelAt(raster, 12, 12).r, 250);
    EXPECT_EQ(RasterPixelAt(raster, 0, 12).r, 0);
}

TEST(SoftwareRasterizer, ColourTintsTheTextureAndBlendsOver) {
    auto white = Texture::Create(4, 4, Color::White());
    SoftwareRasterizer raster;
    raster.Resize(8, 8);
    raster.Clear({0, 0, 1, 1});
    DrawRasterSquare(raster, MakeRasterSquare(0, 0, 8, 8, {1, 0, 0, 0.25f}), white.get());
    RasterPixel p = RasterPixelAt(raster, 4, 4);
    EXPECT_NEAR(p.r, 64, 1);
    EXPECT_EQ(p.g, 0);
    EXPECT_NEAR(p.b, 191, 1);
    EXPECT_EQ(p.a, 255);
}

TEST(SoftwareRasterizer, TrianglesOffThePictureOrDegenerateDrawNothing) {
    SoftwareRasterizer raster;
    raster.Resize(8, 8);
    raster.Clear(Color::Black());
    std::vector<SoftwareRasterizer::Corner> corners = {{{-1e7f, -1e7f}, Color::White(), {}},
                                                       {{-1e7f + 1, -1e7f}, Color::White(), {}},
                                                       {{-1e7f, -1e7f + 1}, Color::White(), {}},
                                                       {{2, 2}, Color::White(), {}},
                                                       {{6, 6}, Color::White(), {}},
                                                       {{4, 4}, Color::White(), {}}};
    std::vector<int> indices = {0, 1, 2, 3, 4, 5, 3, 4, 99};
    raster.DrawTriangles(corners.data(), corners.size(), indices.data(), indices.size(), nullptr);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(RasterPixelAt(raster, x, y).r, 0);
        }
    }
}
