/*
 * Checks procedural textures and plain textures by comparing their pixels, error texts and change
 * marks with expected values. Two reference painters work out noise and banded images slowly, one
 * pixel at a time, and the byte tests compare them with what Generate returns, first for the
 * descriptions found in the assets folder and then for tables of awkward ones. The remaining tests
 * take a description from JSON text to a texture, or build small textures directly and read them
 * back. The tests share no state, but the assets folder must exist and hold noise, stripe or
 * checker descriptions, since empty sets fail.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ProceduralTexture.h"
#include "engine/render/Texture.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

// The largest colour step between two texels.
float Step(const Texture& t, int x0, int y0, int x1, int y1) {
    Color a = t.GetPixel(x0, y0);
    Color b = t.GetPixel(x1, y1);
    // Alpha is left out, so a jump in alpha alone counts as no step.
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// How much larger the step across the wrap-around edge is than the largest step inside.
float SeamRatio(const Texture& t) {
    // Measuring the wrap-around step against the steps inside makes the result independent of how
    // strong the texture's contrast is. A ratio near 1 means the edge looks like any other place
    // in the image. Both directions feed the same two maxima, so a seam on either axis shows up.
    float inside = 0;
    float across = 0;
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x + 1 < t.width(); ++x) {
            inside = std::max(inside, Step(t, x, y, x + 1, y));
        }
        across = std::max(across, Step(t, t.width() - 1, y, 0, y));
    }
    for (int x = 0; x < t.width(); ++x) {
        for (int y = 0; y + 1 < t.height(); ++y) {
            inside = std::max(inside, Step(t, x, y, x, y + 1));
        }
        across = std::max(across, Step(t, x, t.height() - 1, x, 0));
    }
    // The floor keeps a flat texture from dividing zero by zero: it gives 0 / 0.001 = 0. One
    // byte's step is about 0.0039, above the floor, so the floor takes effect only when nothing
    // changes inside.
    return across / std::max(inside, 1e-3f);
}

// Value noise as defined pixel by pixel, the plain way: each pixel blends its four lattice
// corners per octave. The generator must give exactly these bytes.
std::vector<uint8_t> NoiseByDefinition(const ProceduralTexture& d) {
    // The products and shifts rely on 32-bit unsigned wrap-around. Changing a constant, a shift or
    // their order changes every lattice value, and the byte comparison with the generator would
    // fail.
    auto hash = [](uint32_t x, uint32_t y, uint32_t seed) {
        uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
        h ^= h >> 15;
        h *= 0x2c1b3c6du;
        h ^= h >> 12;
        h *= 0x297a2d39u;
        h ^= h >> 15;
        return h;
    };
    auto noise = [&](float x, float y, int period, uint32_t seed) {
        int x0 = static_cast<int>(std::floor(x));
        int y0 = static_cast<int>(std::floor(y));
        float fx = x - static_cast<float>(x0);
        float fy = y - static_cast<float>(y0);
        auto at = [&](int ix, int iy) {
            // Lattice indices wrap at the period, which is what makes the noise tile: with period
            // 4, the corner to the right of cell 3 is index 4, which becomes 0, the corner the
            // image starts from. Adding the period before the second remainder handles negative
            // indices, since C++ gives -1 % 4 = -1, and this turns it into 3.
            auto wrap = [&](int i) {
                return static_cast<uint32_t>(((i % period) + period) % period);
            };
            // The low 16 bits become a value from 0 to 1, both ends included.
            return static_cast<float>(hash(wrap(ix), wrap(iy), seed) & 0xffffu) / 65535.0f;
        };
        // The smoothed weight has zero slope at 0 and 1, so neighbouring cells meet without a
        // crease at the lattice lines. For example, fx = 0.25 gives 0.0625 * 2.5 = 0.15625.
        float sx = fx * fx * (3 - 2 * fx);
        float sy = fy * fy * (3 - 2 * fy);
        float top = Lerp(at(x0, y0), at(x0 + 1, y0), sx);
        float bottom = Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
        return Lerp(top, bottom, sy);
    };
    std::vector<uint8_t> rgba;
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            float value = 0;
            float amplitude = 1;
            float total = 0;
            for (int o = 0; o < std::max(d.octaves, 1); ++o) {
                // Each octave doubles the cells across the image, so 3 cells and 5 octaves give
                // periods 3, 6, 12, 24 and 48. The period stays a whole number, so each octave
                // tiles by itself and so does their sum. Samples are taken at pixel centres: pixel
                // 0 of 4 with period 64 lies at 0.5 / 4 * 64 = 8. The seed offset separates the
                // octaves and may wrap: 0xfffffff0 + 7919 becomes 7903.
                int period = std::max(d.cells, 1) << o;
                value +=
                    amplitude * noise((static_cast<float>(x) + 0.5f) / static_cast<float>(d.width) *
                                          static_cast<float>(period),
                                      (static_cast<float>(y) + 0.5f) /
                                          static_cast<float>(d.height) * static_cast<float>(period),
                                      period, d.seed + static_cast<uint32_t>(o) * 7919u);
                // The sum of the weights brings the result back to 0 to 1: three octaves weigh 1 +
                // 0.5 + 0.25 = 1.75. At least one octave runs, so the later division is never by
                // zero.
                total += amplitude;
                amplitude *= 0.5f;
            }
            // The colour list must not be empty. With a single colour the noise value has no
            // effect.
            Color c = d.colors.front();
            if (d.colors.size() > 1) {
                float scaled = Clamp01(value / total) * static_cast<float>(d.colors.size() - 1);
                // The colours are evenly spaced stops. With six of them, a value of 0.5 scales to
                // 2.5 and blends stops 2 and 3 half and half. A value of exactly 1 scales to 5;
                // the limit holds i at 4 so that i + 1 stays in the list, and the blend weight of
                // 1 then gives the last colour.
                size_t i = std::min(static_cast<size_t>(scaled), d.colors.size() - 2);
                c = Color::Lerp(d.colors[i], d.colors[i + 1], scaled - static_cast<float>(i));
            }
            for (float channel : {c.r, c.g, c.b, c.a}) {
                rgba.push_back(ToByte(channel));
            }
        }
    }
    return rgba;
}

// Stripes and checkers as defined pixel by pixel: the mean of 4 x 4 samples, each taking the
// colour of the band or cell it falls in. The generator must give exactly these bytes.
std::vector<uint8_t> BandsByDefinition(const ProceduralTexture& d) {
    const float radians = d.angle * kDegToRad;
    // This unit vector points across the stripes, not along them: angle 0 gives (1, 0), so the
    // colour changes with x and the stripes stand upright.
    const Vector2 across{std::cos(radians), std::sin(radians)};
    const auto n = static_cast<int>(d.colors.size());
    std::vector<uint8_t> rgba;
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            Color sum = Color::Clear();
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, so a band
                    // edge on a whole pixel leaves both neighbours unmixed.
                    float fx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4;
                    float fy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4;
                    int index = 0;
                    if (d.kind == ProceduralTexture::Kind::Stripes) {
                        float s = fx * across.x + fy * across.y;
                        // Slanted or negative angles make s negative, so the band is floored; a
                        // bare cast would round towards zero and make the band at the origin twice
                        // as wide. At -90 degrees with stripes 3 wide, the first sample has s of
                        // about -0.125, which is band -1, and with three colours the index is ((-1
                        // % 3) + 3) % 3 = 2.
                        auto band = static_cast<int>(std::floor(s / d.stripeWidth));
                        index = ((band % n) + n) % n;
                    } else {
                        // Sample positions are positive here, so the cast alone rounds down. With
                        // 7 cells over 29 pixels, pixel 4 straddles an edge: 4.125 * 7 / 29 is
                        // just under 1 and falls in cell 0, while the other three sample columns
                        // fall in cell 1.
                        auto cx = static_cast<int>(fx * static_cast<float>(d.checkerCells) /
                                                   static_cast<float>(d.width));
                        auto cy = static_cast<int>(fy * static_cast<float>(d.checkerCells) /
                                                   static_cast<float>(d.height));
                        index = (cx + cy) % n;
                    }
                    sum = sum + d.colors[static_cast<size_t>(index)];
                }
            }
            // All four channels are averaged alike; colour is not weighted by alpha.
            Color c = sum * (1.0f / 16);
            for (float channel : {c.r, c.g, c.b, c.a}) {
                rgba.push_back(ToByte(channel));
            }
        }
    }
    return rgba;
}

// The shipped textures of `kind`, by file name.
std::vector<std::pair<std::string, ProceduralTexture>> ShippedTextures(
    ProceduralTexture::Kind kind) {
    std::vector<std::pair<std::string, ProceduralTexture>> found;
    for (const auto& entry :
         std::filesystem::directory_iterator(REACHLING_ASSETS_DIR "/textures")) {
        std::stringstream text;
        // The temporary stream lives until the end of the statement, long enough for its whole
        // buffer to be copied.
        text << std::ifstream(entry.path()).rdbuf();
        ProceduralTexture d;
        std::string error;
        // A file that does not parse is passed over here without a word; the test that loads the
        // whole assets folder is the one that reports a bad JSON description. A fresh description
        // for each file keeps values from leaking into the next.
        if (ProceduralTexture::Parse(text.str(), entry.path().string(), d, error) &&
            d.kind == kind) {
            found.emplace_back(entry.path().filename().string(), d);
        }
    }
    return found;
}

}  // namespace

TEST(ProceduralTexture, ParseRejectsBadDescriptionsNamingFileKeyAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The texts are compared whole, so rewording a message or adding a key means editing this
    // table. The unfinished object is 11 characters long, hence the error at column 12. For the
    // cell limit, 512 cells and 4 octaves end at 512 * 8 = 4096, past 2048, although each value
    // alone is within its range.
    const Case cases[] = {
        {"[1, 2]", "ground.json: expected an object, got an array"},
        {"{\"width\": 8",
         "ground.json: parse error at line 1, column 12: syntax error while parsing object - "
         "unexpected end of input; expected '}'"},
        {"{\"width\": 8}",
         "ground.json: kind: missing, expected one of \"stripes\", \"noise\", \"gradient\", "
         "\"checker\""},
        {"{\"kind\": \"plaid\"}",
         "ground.json: kind: expected one of \"stripes\", \"noise\", \"gradient\", \"checker\", "
         "got string \"plaid\""},
        {"{\"kind\": \"noise\", \"size\": 8}",
         "ground.json: size: unknown key, expected one of "
         "kind, width, height, colors, stripeWidth, angle, "
         "cells, octaves, seed, direction, checkerCells, "
         "wrap, filter"},
        {"{\"kind\": \"noise\", \"width\": 0}",
         "ground.json: width: expected a value from 1 to 2048, got 0"},
        {"{\"kind\": \"noise\", \"height\": 100000}",
         "ground.json: height: expected a value from 1 to 2048, got 100000"},
        {"{\"kind\": \"noise\", \"width\": 1.5}",
         "ground.json: width: expected an integer from -2147483648 to 2147483647, got number 1.5"},
        {"{\"kind\": \"noise\", \"seed\": -1}",
         "ground.json: seed: expected an integer from 0 to 4294967295, got number -1"},
        // Octaves double the cells; 31 of them used to overflow the shift.
        {"{\"kind\": \"noise\", \"octaves\": 31}",
         "ground.json: octaves: expected a value from 1 to 12, got 31"},
        {"{\"kind\": \"noise\", \"octaves\": 0}",
         "ground.json: octaves: expected a value from 1 to 12, got 0"},
        {"{\"kind\": \"noise\", \"cells\": 512, \"octaves\": 4}",
         "ground.json: octaves: cells doubled per octave pass 2048 at the last octave"},
        {"{\"kind\": \"noise\", \"cells\": -3}",
         "ground.json: cells: expected a value from 1 to 2048, got -3"},
        {"{\"kind\": \"checker\", \"checkerCells\": 0}",
         "ground.json: checkerCells: expected a value from 1 to 2048, got 0"},
        {"{\"kind\": \"stripes\", \"stripeWidth\": 0}",
         "ground.json: stripeWidth: expected a value from 0.25 to 2048, got 0"},
        {"{\"kind\": \"stripes\", \"angle\": \"steep\"}",
         "ground.json: angle: expected a number, got string \"steep\""},
        {"{\"kind\": \"stripes\", \"angle\": 1e300}",
         "ground.json: angle: expected a number within float range, got number 1e+300"},
        {"{\"kind\": \"stripes\", \"colors\": []}",
         "ground.json: colors: expected from 1 to 64 colours"},
        {"{\"kind\": \"stripes\", \"colors\": [\"#12345\"]}",
         "ground.json: colors[0]: expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], "
         "got string \"#12345\""},
        {"{\"kind\": \"gradient\", \"direction\": \"up\"}",
         "ground.json: direction: expected one of \"horizontal\", \"vertical\", \"radial\", got "
         "string \"up\""},
        {"{\"kind\": \"checker\", \"wrap\": \"mirror\"}",
         "ground.json: wrap: expected one of \"repeat\", \"clamp\", got string \"mirror\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ProceduralTexture out;
        std::string error;
        EXPECT_FALSE(ProceduralTexture::Parse(c.json, "ground.json", out, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ProceduralTexture, ParseReadsEveryKeyAndKeepsDefaultsForMissingOnes) {
    ProceduralTexture d;
    std::string error;
    ASSERT_TRUE(ProceduralTexture::Parse(
        R"({"kind": "gradient", "width": 16, "direction": "radial", "colors": ["#ff0000", "#00ff0080"],
            "wrap": "clamp", "filter": "nearest"})",
        "g.json", d, error))
        << error;
    EXPECT_EQ(d.kind, ProceduralTexture::Kind::Gradient);
    EXPECT_EQ(d.width, 16);
    // The JSON gives no height, so this is the default.
    EXPECT_EQ(d.height, 64);
    EXPECT_EQ(d.direction, ProceduralTexture::Direction::Radial);
    ASSERT_EQ(d.colors.size(), 2u);
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(d.colors[1].a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(d.wrap, TextureWrap::Clamp);
    EXPECT_EQ(d.filter, TextureFilter::Nearest);
}

TEST(ProceduralTexture, EveryTextureInAssetsLoadsAndNoiseTilesSeamlessly) {
    // Counting the files makes the test fail, not pass with nothing checked, when the folder holds
    // no descriptions.
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(REACHLING_ASSETS_DIR "/textures")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        ++count;
        std::stringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        ProceduralTexture description;
        std::string error;
        ASSERT_TRUE(ProceduralTexture::Parse(text.str(), entry.path().string(), description, error))
            << error;
        auto texture = description.Generate();
        ASSERT_NE(texture, nullptr) << entry.path();
        // Noise promises to tile whatever its size; the other kinds only when their bands or
        // cells divide the size, which is the author's choice.
        if (description.kind == ProceduralTexture::Kind::Noise) {
            // The step across the edge may be at most half as large again as the largest step
            // inside, on either axis.
            EXPECT_LE(SeamRatio(*texture), 1.5f) << entry.path();
        }
    }
    EXPECT_GT(count, 0);
}

TEST(ProceduralTexture, KindsDrawWhatTheySay) {
    ProceduralTexture checker;
    checker.kind = ProceduralTexture::Kind::Checker;
    checker.width = checker.height = 8;
    // Two cells over 8 pixels are 4 pixels each, so the probes lie in cells (0, 0), (1, 0) and (1,
    // 1). Their sums 0, 1 and 2 pick colours 0, 1 and 0, and no probed pixel crosses a cell edge,
    // so the colours are exact.
    checker.checkerCells = 2;
    checker.colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    auto c = checker.Generate();
    EXPECT_EQ(c->GetPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(c->GetPixel(5, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(c->GetPixel(5, 5), (Color{1, 0, 0, 1}));

    ProceduralTexture gradient;
    gradient.kind = ProceduralTexture::Kind::Gradient;
    gradient.direction = ProceduralTexture::Direction::Vertical;
    gradient.colors = {Color::Black(), Color::White()};
    auto g = gradient.Generate();
    // Bottom to top: the top row (row 0) is the light end.
    EXPECT_GT(g->GetPixel(0, 0).r, 0.95f);
    EXPECT_LT(g->GetPixel(0, 63).r, 0.05f);

    // Kind and angle are left at their defaults, so these checks rest on the default being upright
    // stripes. Columns 1, 5 and 9 fall in bands 0, 1 and 2, and the third returns to the first
    // colour.
    ProceduralTexture stripes;
    stripes.width = 16;
    stripes.stripeWidth = 4;
    stripes.colors = {Color::White(), Color::Black()};
    auto s = stripes.Generate();
    EXPECT_EQ(s->GetPixel(1, 9), Color::White());
    EXPECT_EQ(s->GetPixel(5, 9), Color::Black());
    EXPECT_EQ(s->GetPixel(9, 0), Color::White());

    ProceduralTexture noise;
    noise.kind = ProceduralTexture::Kind::Noise;
    auto n1 = noise.Generate();
    auto n2 = noise.Generate();
    // The same description must give the same bytes each time, and a different seed must change
    // them.
    EXPECT_EQ(n1->pixels(), n2->pixels());
    noise.seed = 2;
    EXPECT_NE(noise.Generate()->pixels(), n1->pixels());
}

TEST(ProceduralTexture, NoiseGivesTheBytesOfItsPixelByPixelDefinition) {
    auto cases = ShippedTextures(ProceduralTexture::Kind::Noise);
    ASSERT_FALSE(cases.empty());
    struct Odd {
        const char* name;
        int width, height, cells, octaves;
        uint32_t seed;
        std::vector<Color> colors;
    };
    // These set the fields directly and so skip Parse. Each strains one part of the definition: 3
    // cells and 5 octaves end with 48 cells over 37 pixels; 64 cells over 4 pixels put
    // neighbouring samples 16 cells apart, then 32 in the second octave; the large seed wraps when
    // the octave offset is added.
    const Odd odd[] = {
        {"cells not dividing the size, not square",
         37,
         5,
         3,
         5,
         9,
         {Color::Black(), Color::White()}},
        {"one cell, one octave", 16, 16, 1, 1, 1, {Color::Black(), Color::White()}},
        {"finer lattice than pixels", 4, 6, 64, 2, 77, {Color::Black(), Color::White()}},
        {"one colour", 8, 8, 4, 3, 5, {Color{0.2f, 0.4f, 0.6f, 0.5f}}},
        {"many colours, large seed",
         40,
         24,
         5,
         4,
         0xfffffff0u,
         {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 0.5f}, {0, 1, 1, 1}, {1, 0, 1, 0}}},
    };
    for (const Odd& c : odd) {
        ProceduralTexture d;
        d.kind = ProceduralTexture::Kind::Noise;
        d.width = c.width;
        d.height = c.height;
        d.cells = c.cells;
        d.octaves = c.octaves;
        d.seed = c.seed;
        d.colors = c.colors;
        cases.emplace_back(c.name, d);
    }
    for (const auto& [name, d] : cases) {
        auto texture = d.Generate();
        ASSERT_NE(texture, nullptr) << name;
        // Comparing inside EXPECT_TRUE keeps a failure to the case's name, with no listing of
        // pixel bytes.
        EXPECT_TRUE(texture->pixels() == NoiseByDefinition(d)) << name;
    }
}

TEST(ProceduralTexture, StripesAndCheckersGiveTheBytesOfTheirSampledDefinition) {
    auto cases = ShippedTextures(ProceduralTexture::Kind::Stripes);
    auto checkers = ShippedTextures(ProceduralTexture::Kind::Checker);
    cases.insert(cases.end(), checkers.begin(), checkers.end());
    // The count covers stripes and checkers together, so it does not show that both kinds were
    // found.
    ASSERT_GT(cases.size(), 2u);
    const std::vector<Color> two = {Color::Black(), Color::White()};
    const std::vector<Color> three = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0.2f, 0.3f, 0.7f, 0.9f}};
    struct Odd {
        const char* name;
        ProceduralTexture::Kind kind;
        float stripeWidth, angle;
        int checkerCells;
        std::vector<Color> colors;
    };
    // The cell count in the stripe rows and the stripe width in the checker rows are fillers that
    // the definition does not read. With quarter-pixel stripes the four samples across a pixel
    // fall in four successive bands, two black and two white, so each pixel is the same mid grey.
    const Odd odd[] = {
        // Narrower than a pixel: corners two bands apart share a colour, the band between
        // does not.
        {"quarter-pixel stripes, two colours", ProceduralTexture::Kind::Stripes, 0.25f, 0, 0, two},
        {"thin slanted stripes", ProceduralTexture::Kind::Stripes, 0.3f, 37, 0, two},
        {"stripes falling leftwards", ProceduralTexture::Kind::Stripes, 2.5f, 120, 0, three},
        {"stripes at minus a right angle", ProceduralTexture::Kind::Stripes, 3, -90, 0, three},
        {"wide stripes at a half turn", ProceduralTexture::Kind::Stripes, 7, 180, 0, two},
        {"one colour", ProceduralTexture::Kind::Stripes, 1, 45, 0, {{0.1f, 0.2f, 0.3f, 0.4f}}},
        {"cells not dividing the size", ProceduralTexture::Kind::Checker, 8, 0, 7, three},
        {"more cells than pixels", ProceduralTexture::Kind::Checker, 8, 0, 40, two},
    };
    for (const Odd& c : odd) {
        ProceduralTexture d;
        d.kind = c.kind;
        // Neither 7 nor 40 cells divide 29 or 13, so cell edges cut through pixels and the
        // averaging is really exercised.
        d.width = 29;
        d.height = 13;
        d.stripeWidth = c.stripeWidth;
        d.angle = c.angle;
        d.checkerCells = c.checkerCells;
        d.colors = c.colors;
        cases.emplace_back(c.name, d);
    }
    for (const auto& [name, d] : cases) {
        auto texture = d.Generate();
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_TRUE(texture->pixels() == BandsByDefinition(d)) << name;
    }
}

TEST(Texture, PixelAccessAndVersioning) {
    auto t = Texture::Create(2, 2, {0, 1, 0, 1});
    EXPECT_EQ(t->GetPixel(-5, 9), (Color{0, 1, 0, 1}));  // clamped
    uint64_t before = t->version();
    t->SetPixel(1, 0, Color::Black());
    EXPECT_GT(t->version(), before);
    EXPECT_EQ(t->GetPixel(1, 0), Color::Black());
    EXPECT_NE(t->uid(), Texture::Create(2, 2)->uid());
    // A 2 x 2 RGBA texture needs 16 bytes, so 15 is one short and gives null.
    EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<uint8_t>(15)), nullptr);
    EXPECT_EQ(Texture::LoadPng("/nonexistent/missing.png"), nullptr);
}

// An alpha texture is white at one byte's alpha a pixel; rows handed out for writing in place
// are marked changed, cut to the texture.
TEST(Texture, AlphaTexturesHoldOneByteAPixelOfWhite) {
    auto t = Texture::FromAlpha(4, 3, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format(), TextureFormat::Alpha);
    EXPECT_EQ(t->pixels().size(), 12u);
    // Pixel (1, 2) is byte 2 * 4 + 1 = 9, which holds 90.
    EXPECT_EQ(t->GetPixel(1, 2), Color(1, 1, 1, 90 / 255.0f));
    // Only the alpha of the written colour is kept; the red, green and blue read back as 1.
    t->SetPixel(1, 2, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(t->GetPixel(1, 2), Color(1, 1, 1, 1));
    EXPECT_FALSE(t->IsOpaque());
    EXPECT_TRUE(Texture::FromAlpha(2, 1, {255, 255})->IsOpaque());
    EXPECT_EQ(Texture::FromAlpha(3, 2)->pixels(), std::vector<uint8_t>(6, 0));
    EXPECT_EQ(Texture::FromAlpha(2, 2, std::vector<uint8_t>(5)), nullptr);
    EXPECT_EQ(Texture::FromAlpha(0, 2), nullptr);

    // Offsets are in bytes: rows are 4 pixels of one byte, so row 2 starts at 8. The range is cut
    // to rows 0 to 3 before it is marked, so 2 to 9 marks 2 to 3. An empty range marks nothing and
    // reads back as 0 to 0, yet still yields the pointer to its row.
    struct Case {
        const char* name;
        int first, end;
        int markedFirst, markedEnd;
        ptrdiff_t offset;  // of the pointer from the first byte
    };
    const Case cases[] = {
        {"inside", 1, 2, 1, 2, 4},
        {"past the end", 2, 9, 2, 3, 8},
        {"from above the top", -2, 1, 0, 1, 0},
        {"none", 2, 2, 0, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The version is taken anew before each call, so marks left by earlier cases do not count.
        const uint64_t before = t->version();
        uint8_t* rows = t->ChangeRows(c.first, c.end);
        EXPECT_EQ(rows - t->pixels().data(), c.offset);
        const Texture::RowSpan marked = t->RowsChangedSince(before);
        EXPECT_EQ(marked.first, c.markedFirst);
        EXPECT_EQ(marked.end, c.markedEnd);
    }
    auto rgba = Texture::Create(2, 2);
    // In RGBA a row of 2 pixels takes 8 bytes, so the offset must follow the format's pixel size.
    EXPECT_EQ(rgba->ChangeRows(1, 2) - rgba->pixels().data(), 8);
}

// Images are read like every other file, and one that would decode to gigabytes is refused
// before it is decoded.
TEST(Texture, LoadPngRefusesWhatIsNotASmallEnoughImageSayingWhy) {
    auto folder = TempPath("reachling_png_test");
    std::filesystem::create_directories(folder);
    const std::string good = (folder / "good.png").string();
    const std::string wide = (folder / "wide.png").string();
    const std::string text = (folder / "text.png").string();
    // One row of 255s, one pixel over the limit, serves both images; the small one uses just its
    // first 8 bytes, which makes its pixels opaque white.
    std::vector<uint8_t> row(static_cast<size_t>(Texture::kMaxImageSide + 1) * 4, 255);
    ASSERT_TRUE(stbi_write_png(good.c_str(), 2, 1, 4, row.data(), 8));
    ASSERT_TRUE(stbi_write_png(wide.c_str(), Texture::kMaxImageSide + 1, 1, 4, row.data(), 0));
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // loaded.
    std::ofstream(text) << "not a picture";
    struct Case {
        std::string path;
        std::string error;
    };
    // The device never reaches an end of file, so it has to be turned away by its type, not by
    // reading it. The sizes in the last text are written out, so changing kMaxImageSide means
    // changing them too.
    const Case cases[] = {
        {folder.string(), folder.string() + ": is a directory"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {text, text + ": not an image file"},
        {wide, wide + ": the image is 8193x1 pixels, larger than 8192 a side"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Texture::LoadPng(c.path, error), nullptr) << c.path;
        // Only the start is compared, which leaves room for further detail after it, but the whole
        // message must stay on one line.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    std::string error;
    auto loaded = Texture::LoadPng(good, error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->width(), 2);
    EXPECT_EQ(loaded->GetPixel(1, 0), Color::White());
    std::filesystem::remove_all(folder);
}
