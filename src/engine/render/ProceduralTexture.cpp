/*
 * Draws textures from a short description: stripes, checkers, gradients or tiling noise. Load
 * reads a file, Parse turns its JSON into a description, and Generate fills an RGBA buffer and
 * wraps it in a texture. Noise is built a row at a time by NoisePixels; the other kinds go through
 * SampledPixels, which asks Shade for the colour at points inside each pixel. Only Generate's own
 * check on size and colours protects those helpers, so they count on at least one colour and clamp
 * several other fields themselves.
 */
#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/AssetFaults.h"
#include "engine/core/FileReader.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

namespace {

// Parse spells out these names again in its message for a missing kind, so a new kind has to be
// added there too.
constexpr EnumName<ProceduralTexture::Kind> kKindNames[] = {
    {ProceduralTexture::Kind::Stripes, "stripes"},
    {ProceduralTexture::Kind::Noise, "noise"},
    {ProceduralTexture::Kind::Gradient, "gradient"},
    {ProceduralTexture::Kind::Checker, "checker"},
};
constexpr EnumName<ProceduralTexture::Direction> kDirectionNames[] = {
    {ProceduralTexture::Direction::Horizontal, "horizontal"},
    {ProceduralTexture::Direction::Vertical, "vertical"},
    {ProceduralTexture::Direction::Radial, "radial"},
};
constexpr EnumName<TextureWrap> kWrapNames[] = {{TextureWrap::Repeat, "repeat"},
                                                {TextureWrap::Clamp, "clamp"}};
constexpr EnumName<TextureFilter> kFilterNames[] = {{TextureFilter::Linear, "linear"},
                                                    {TextureFilter::Nearest, "nearest"}};

}  // namespace

// Found by the settings reader through argument-dependent lookup.
static const auto& SettingNames(ProceduralTexture::Kind) {
    return kKindNames;
}
static const auto& SettingNames(ProceduralTexture::Direction) {
    return kDirectionNames;
}
static const auto& SettingNames(TextureWrap) {
    return kWrapNames;
}
static const auto& SettingNames(TextureFilter) {
    return kFilterNames;
}

namespace {

// Samples per pixel side, so band and cell edges come out smooth.
constexpr int kSupersample = 4;

// Colour at t in 0..1 along stops spread evenly over `colors`.
inline Color AlongStops(const std::vector<Color>& colors, float t) {
    // A single colour has no segment to blend along; without this return the index below would
    // become -1.
    if (colors.size() == 1) {
        return colors.front();
    }
    const int last = static_cast<int>(colors.size()) - 1;
    float scaled = Clamp01(t) * static_cast<float>(last);
    // The limit keeps t = 1 in the last segment, so stop[1] still exists. With three colours, t =
    // 0.75 scales to 1.5 and blends stops 1 and 2 equally, while t = 1 gives index 1 with weight
    // 1.
    int i = std::min(static_cast<int>(scaled), last - 1);
    const Color* stop = &colors[static_cast<size_t>(i)];
    return Color::Lerp(stop[0], stop[1], scaled - static_cast<float>(i));
}

// The result depends only on the three inputs, and unsigned arithmetic wraps by definition, so a
// seed gives the same pattern on every platform. Changing a constant or a shift changes every
// noise texture.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// The band (stripes) or the cell column and row (checkers) a sample falls in. `across` is the
// unit direction across the stripes, worked out once per texture.
std::pair<int, int> BandAt(const ProceduralTexture& d, Vector2 across, float x, float y) {
    if (d.kind == ProceduralTexture::Kind::Stripes) {
        // The distance along the direction across the stripes; an angle of 0 makes it plain x, so
        // the stripes stand upright.
        float s = x * across.x + y * across.y;
        // Rounding down, not towards zero, keeps the band around zero from being twice as wide
        // when the distance goes negative. The smallest width avoids a division by zero.
        return {static_cast<int>(std::floor(s / std::max(d.stripeWidth, 0.01f))), 0};
    }
    // The cells are counted over the whole texture, not in pixels. With 4 cells over a width of
    // 64, x = 20.125 falls in column 1.
    int cells = std::max(d.checkerCells, 1);
    return {static_cast<int>(x * static_cast<float>(cells) / static_cast<float>(d.width)),
            static_cast<int>(y * static_cast<float>(cells) / static_cast<float>(d.height))};
}

size_t BandColorIndex(const ProceduralTexture& d, std::pair<int, int> band) {
    const auto n = static_cast<int>(d.colors.size());
    // Stripe bands can be negative, and % keeps the sign in C++, so n is added before the second
    // remainder: with 3 colours, band -1 becomes 2. Checker columns and rows start at zero and
    // need no such step.
    int index = d.kind == ProceduralTexture::Kind::Stripes ? ((band.first % n) + n) % n
                                                           : (band.first + band.second) % n;
    return static_cast<size_t>(index);
}

Color Shade(const ProceduralTexture& d, Vector2 across, float x, float y) {
    switch (d.kind) {
        case ProceduralTexture::Kind::Stripes:
        case ProceduralTexture::Kind::Checker:
            return d.colors[BandColorIndex(d, BandAt(d, across, x, y))];
        case ProceduralTexture::Kind::Gradient: {
            float t = 0;
            if (d.direction == ProceduralTexture::Direction::Horizontal) {
                t = x / static_cast<float>(d.width);
            } else if (d.direction == ProceduralTexture::Direction::Vertical) {
                t = 1 - y / static_cast<float>(d.height);  // rows run top to bottom
            } else {
                // Radial gradients reach their last colour at half the shorter side; further out,
                // towards the corners, t passes 1 and AlongStops clamps it.
                float dx = x - static_cast<float>(d.width) / 2;
                float dy = y - static_cast<float>(d.height) / 2;
                t = std::sqrt(dx * dx + dy * dy) /
                    (static_cast<float>(std::min(d.width, d.height)) / 2);
            }
            return AlongStops(d.colors, t);
        }
        case ProceduralTexture::Kind::Noise:
            break;  // drawn a row at a time by NoisePixels
    }
    return d.colors.front();
}

// The bytes of the mean of `count` samples of `sum`'s colours, added in order.
void WriteMean(Color sum, int count, uint8_t* p) {
    Color c = sum * (1.0f / static_cast<float>(count));
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

// Stripes, checkers and gradients, each pixel the mean of its samples.
void SampledPixels(const ProceduralTexture& d, std::vector<uint8_t>& rgba) {
    bool smooth =
        d.kind == ProceduralTexture::Kind::Stripes || d.kind == ProceduralTexture::Kind::Checker;
    // Gradients have no hard edges to smooth, so one sample at the pixel's centre is enough.
    int samples = smooth ? kSupersample : 1;
    const int count = samples * samples;
    const float angleRadians = d.angle * kDegToRad;
    const Vector2 across{std::cos(angleRadians), std::sin(angleRadians)};
    // Samples sit in the middle of equal parts of the pixel. With 4 per side, pixel 3 is sampled
    // from 3.125 to 3.875; with 1, at 3.5.
    auto at = [samples](int pixel, int sample) {
        return static_cast<float>(pixel) +
               (static_cast<float>(sample) + 0.5f) / static_cast<float>(samples);
    };
    // Bands only grow (or only fall) across a pixel, so when its four corner samples are in
    // one band every sample is; such a pixel takes that band colour's mean, made once.
    std::vector<uint8_t> solid(smooth ? d.colors.size() * 4 : 0);
    for (size_t k = 0; k * 4 < solid.size(); ++k) {
        Color sum = Color::Clear();
        // The colour is added up as often as the sampling loop would add it, so float rounding is
        // the same and a solid pixel gets the same bytes by either route.
        for (int i = 0; i < count; ++i) {
            sum = sum + d.colors[k];
        }
        WriteMean(sum, count, &solid[k * 4]);
    }
    const int last = samples - 1;
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(d.width) +
                                static_cast<size_t>(x)) *
                               4];
            if (smooth) {
                // Four band lookups replace sixteen shaded samples for pixels that no edge
                // crosses, which is the case for much of a texture with wide bands.
                std::pair<int, int> band = BandAt(d, across, at(x, 0), at(y, 0));
                if (BandAt(d, across, at(x, last), at(y, 0)) == band &&
                    BandAt(d, across, at(x, 0), at(y, last)) == band &&
                    BandAt(d, across, at(x, last), at(y, last)) == band) {
                    std::copy_n(&solid[BandColorIndex(d, band) * 4], 4, p);
                    continue;
                }
            }
            // An edge pixel averages its samples: if 4 of 16 fall in the second band, it takes a
            // quarter of that band's colour.
            Color sum = Color::Clear();
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    sum = sum + Shade(d, across, at(x, sx), at(y, sy));
                }
            }
            WriteMean(sum, count, p);
        }
    }
}

// Value noise on a lattice of `period` cells per octave that wraps, so the texture tiles;
// octaves halve in weight. A pixel's lattice columns and weights across depend only on its
// column, and the lattice values it blends only on the two lattice rows around its row, so
// those are worked out once per column and once per lattice row instead of at every pixel.
void NoisePixels(const ProceduralTexture& d, std::vector<uint8_t>& rgba) {
    // What one octave needs ready: tables per pixel column that stay fixed after setup, and two
    // lattice rows replaced as the drawing moves down.
    struct Octave {
        int period = 0;
        uint32_t seed = 0;
        float amplitude = 0;
        std::vector<uint32_t> left, right;  // lattice columns either side of each pixel column
        std::vector<float> across;          // eased weight of the right column
        int latticeRow = -1;                // the row `top` holds; `bottom` holds the next
        std::vector<float> top, bottom;
    };
    const int cells = std::max(d.cells, 1);
    const auto width = static_cast<size_t>(d.width);
    // Brings lattice positions back into the period. With a period of 8, column 8 becomes 0, so
    // the right edge blends into the values the left edge starts from.
    auto wrap = [](int i, int period) {
        return static_cast<uint32_t>(((i % period) + period) % period);
    };
    // Runs from 0 to 1 with a flat slope at both ends, which hides the creases that straight
    // blending would leave along the lattice lines.
    auto ease = [](float f) { return f * f * (3 - 2 * f); };
    // The low 16 bits of the hash, scaled to 0..1.
    auto lattice = [](uint32_t x, uint32_t y, uint32_t seed) {
        return static_cast<float>(Hash(x, y, seed) & 0xffffu) / 65535.0f;
    };
    std::vector<Octave> octaves(static_cast<size_t>(std::max(d.octaves, 1)));
    float amplitude = 1;
    float total = 0;
    for (size_t o = 0; o < octaves.size(); ++o) {
        Octave& octave = octaves[o];
        // Each octave doubles the lattice: 4 cells give periods of 4, 8 and 16. Whole multiples
        // keep every octave tiling over the same texture.
        octave.period = cells << o;
        // Each octave gets its own seed, so the finer ones do not repeat the values of the coarser
        // ones.
        octave.seed = d.seed + static_cast<uint32_t>(o) * 7919u;
        octave.amplitude = amplitude;
        // The sum of the weights, used below to bring the result back to 0..1; three octaves give
        // 1 + 0.5 + 0.25 = 1.75.
        total += amplitude;
        amplitude *= 0.5f;
        octave.left.resize(width);
        octave.right.resize(width);
        octave.across.resize(width);
        for (size_t x = 0; x < width; ++x) {
            // Measures the pixel's centre in lattice cells: with a width of 8 and a period of 4,
            // pixel 0 lies at 0.25.
            float at = (static_cast<float>(x) + 0.5f) / static_cast<float>(d.width) *
                       static_cast<float>(octave.period);
            int column = static_cast<int>(std::floor(at));
            octave.left[x] = wrap(column, octave.period);
            octave.right[x] = wrap(column + 1, octave.period);
            octave.across[x] = ease(at - static_cast<float>(column));
        }
        octave.top.resize(static_cast<size_t>(octave.period));
        octave.bottom.resize(static_cast<size_t>(octave.period));
    }
    std::vector<float> values(width);
    for (int y = 0; y < d.height; ++y) {
        std::fill(values.begin(), values.end(), 0.0f);
        for (Octave& octave : octaves) {
            float at = (static_cast<float>(y) + 0.5f) / static_cast<float>(d.height) *
                       static_cast<float>(octave.period);
            int row = static_cast<int>(std::floor(at));
            // Rows are never negative, so the starting value of -1 makes the first pixel row fill
            // the tables. With a height of 256 and a period of 4 they are then refilled every 64
            // rows.
            if (row != octave.latticeRow) {
                octave.latticeRow = row;
                uint32_t above = wrap(row, octave.period);
                uint32_t below = wrap(row + 1, octave.period);
                for (int i = 0; i < octave.period; ++i) {
                    auto column = static_cast<uint32_t>(i);
                    octave.top[column] = lattice(column, above, octave.seed);
                    octave.bottom[column] = lattice(column, below, octave.seed);
                }
            }
            // The weight of the lower lattice row is the same for the whole pixel row, so it is
            // found once here.
            const float down = ease(at - static_cast<float>(row));
            for (size_t x = 0; x < width; ++x) {
                const uint32_t l = octave.left[x];
                const uint32_t r = octave.right[x];
                const float s = octave.across[x];
                // Blends across on both lattice rows first, then down between them, and adds the
                // octave by its weight.
                float upper = Lerp(octave.top[l], octave.top[r], s);
                float lower = Lerp(octave.bottom[l], octave.bottom[r], s);
                values[x] += octave.amplitude * Lerp(upper, lower, down);
            }
        }
        uint8_t* p = &rgba[static_cast<size_t>(y) * width * 4];
        for (size_t x = 0; x < width; ++x, p += 4) {
            // Dividing by the summed weights keeps the value within the colour stops however many
            // octaves there are.
            Color c = AlongStops(d.colors, values[x] / total);
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
        }
    }
}

}  // namespace

// Can be called on a description filled in by code, without Parse. It tests only the size and the
// colours, logs an error and returns null when they are unusable, and does not apply the upper
// limits of CheckFields.
std::shared_ptr<Texture> ProceduralTexture::Generate() const {
    if (width <= 0 || height <= 0 || colors.empty()) {
        Log::Error("ProceduralTexture: needs a positive size and at least one colour");
        return nullptr;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (kind == Kind::Noise) {
        NoisePixels(*this, rgba);
    } else {
        SampledPixels(*this, rgba);
    }
    auto texture = Texture::FromPixels(width, height, std::move(rgba));
    texture->wrap = wrap;
    texture->filter = filter;
    return texture;
}

bool ProceduralTexture::CheckFields(SettingsReader& reader) const {
    // The colours come first because their count, not a number in a range, is what matters.
    if (colors.empty() || colors.size() > kMaxColors) {
        return reader.FailField("colors",
                                "expected from 1 to " + std::to_string(kMaxColors) + " colours");
    }
    // Noise doubles its cells each octave; past this the lattice is finer than any texture.
    const int finest = cells << (std::clamp(octaves, 1, kMaxOctaves) - 1);
    // The checks stop at the first failure, so one problem is reported at a time. The doubling
    // limit is judged only after cells and octaves have passed their own ranges; 8 cells with 4
    // octaves end at 8 << 3 = 64.
    return reader.CheckRange("width", width, 1, kMaxSize) &&
           reader.CheckRange("height", height, 1, kMaxSize) &&
           reader.CheckRange("stripeWidth", stripeWidth, 0.25, kMaxSize) &&
           reader.CheckRange("angle", angle, -360, 360) &&
           reader.CheckRange("cells", cells, 1, kMaxSize) &&
           reader.CheckRange("octaves", octaves, 1, kMaxOctaves) &&
           (finest <= kMaxSize ||
            reader.FailField("octaves", "cells doubled per octave pass " +
                                            std::to_string(kMaxSize) + " at the last octave")) &&
           reader.CheckRange("checkerCells", checkerCells, 1, kMaxSize);
}

// On failure, out keeps its old contents and error says what was wrong; where is the name the
// messages give for the source.
bool ProceduralTexture::Parse(const std::string& jsonText, const std::string& where,
                              ProceduralTexture& out, std::string& error) {
    nlohmann::json doc;
    if (!ParseJson(jsonText, doc, error)) {
        error = where + ": " + error;
        return false;
    }
    // The kind has no silent default for authored files. A document that is not an object skips
    // this test and is left to the reader to judge.
    if (doc.is_object() && !doc.contains("kind")) {
        error = where +
                ": kind: missing, expected one of \"stripes\", \"noise\", \"gradient\", "
                "\"checker\"";
        return false;
    }
    SettingsReader reader(where);
    // Read into a fresh description, so fields the document leaves out take their defaults and not
    // whatever out held before.
    ProceduralTexture description;
    if (!reader.Read(doc, description)) {
        error = reader.error();
        return false;
    }
    out = description;
    return true;
}

std::shared_ptr<Texture> ProceduralTexture::Load(const std::string& path) {
    std::string text;
    std::string error;
    ProceduralTexture description;
    // Parsing runs only if the file could be read, and both steps write to the same error text, so
    // one report covers either failure.
    if (!FileReader::Read(path, FileReader::kMaxDataBytes, text, error) ||
        !Parse(text, path, description, error)) {
        AssetFaults::Report(error);
        return nullptr;
    }
    auto texture = description.Generate();
    texture->name = path;
    return texture;
}

}  // namespace engine
