#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AssetFaults.h"
#include "engine/core/FileReader.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

namespace {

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
Color AlongStops(const std::vector<Color>& colors, float t) {
    if (colors.size() == 1) {
        return colors.front();
    }
    float scaled = Clamp01(t) * static_cast<float>(colors.size() - 1);
    size_t i = std::min(static_cast<size_t>(scaled), colors.size() - 2);
    return Color::Lerp(colors[i], colors[i + 1], scaled - static_cast<float>(i));
}

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// Value noise on a lattice of `period` cells that wraps, so the texture tiles.
float LatticeNoise(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    auto at = [&](int ix, int iy) {
        auto wrap = [&](int i) { return static_cast<uint32_t>(((i % period) + period) % period); };
        return static_cast<float>(Hash(wrap(ix), wrap(iy), seed) & 0xffffu) / 65535.0f;
    };
    float sx = fx * fx * (3 - 2 * fx);
    float sy = fy * fy * (3 - 2 * fy);
    float top = Lerp(at(x0, y0), at(x0 + 1, y0), sx);
    float bottom = Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return Lerp(top, bottom, sy);
}

// `across` is the unit direction across the stripes, worked out once per texture.
Color Shade(const ProceduralTexture& d, Vector2 across, float x, float y) {
    const auto n = static_cast<int>(d.colors.size());
    switch (d.kind) {
        case ProceduralTexture::Kind::Stripes: {
            float s = x * across.x + y * across.y;
            auto band = static_cast<int>(std::floor(s / std::max(d.stripeWidth, 0.01f)));
            return d.colors[static_cast<size_t>(((band % n) + n) % n)];
        }
        case ProceduralTexture::Kind::Checker: {
            int cells = std::max(d.checkerCells, 1);
            auto cx = static_cast<int>(x * static_cast<float>(cells) / static_cast<float>(d.width));
            auto cy =
                static_cast<int>(y * static_cast<float>(cells) / static_cast<float>(d.height));
            return d.colors[static_cast<size_t>((cx + cy) % n)];
        }
        case ProceduralTexture::Kind::Gradient: {
            float t = 0;
            if (d.direction == ProceduralTexture::Direction::Horizontal) {
                t = x / static_cast<float>(d.width);
            } else if (d.direction == ProceduralTexture::Direction::Vertical) {
                t = 1 - y / static_cast<float>(d.height);  // rows run top to bottom
            } else {
                float dx = x - static_cast<float>(d.width) / 2;
                float dy = y - static_cast<float>(d.height) / 2;
                t = std::sqrt(dx * dx + dy * dy) /
                    (static_cast<float>(std::min(d.width, d.height)) / 2);
            }
            return AlongStops(d.colors, t);
        }
        case ProceduralTexture::Kind::Noise: {
            int cells = std::max(d.cells, 1);
            float value = 0;
            float amplitude = 1;
            float total = 0;
            for (int o = 0; o < std::max(d.octaves, 1); ++o) {
                int period = cells << o;
                value += amplitude *
                         LatticeNoise(x / static_cast<float>(d.width) * static_cast<float>(period),
                                      y / static_cast<float>(d.height) * static_cast<float>(period),
                                      period, d.seed + static_cast<uint32_t>(o) * 7919u);
                total += amplitude;
                amplitude *= 0.5f;
            }
            return AlongStops(d.colors, value / total);
        }
    }
    return d.colors.front();
}

}  // namespace

std::shared_ptr<Texture> ProceduralTexture::Generate() const {
    if (width <= 0 || height <= 0 || colors.empty()) {
        Log::Error("ProceduralTexture: needs a positive size and at least one colour");
        return nullptr;
    }
    bool smooth = kind == Kind::Stripes || kind == Kind::Checker;
    int samples = smooth ? kSupersample : 1;
    const float angleRadians = angle * kDegToRad;
    const Vector2 across{std::cos(angleRadians), std::sin(angleRadians)};
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color sum = Color::Clear();
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    float fx = static_cast<float>(x) +
                               (static_cast<float>(sx) + 0.5f) / static_cast<float>(samples);
                    float fy = static_cast<float>(y) +
                               (static_cast<float>(sy) + 0.5f) / static_cast<float>(samples);
                    sum = sum + Shade(*this, across, fx, fy);
                }
            }
            Color c = sum * (1.0f / static_cast<float>(samples * samples));
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                                static_cast<size_t>(x)) *
                               4];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
        }
    }
    auto texture = Texture::FromPixels(width, height, std::move(rgba));
    texture->wrap = wrap;
    texture->filter = filter;
    return texture;
}

bool ProceduralTexture::CheckFields(SettingsReader& reader) const {
    if (colors.empty() || colors.size() > kMaxColors) {
        return reader.FailField("colors",
                                "expected from 1 to " + std::to_string(kMaxColors) + " colours");
    }
    // Noise doubles its cells each octave; past this the lattice is finer than any texture.
    const int finest = cells << (std::clamp(octaves, 1, kMaxOctaves) - 1);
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

bool ProceduralTexture::Parse(const std::string& jsonText, const std::string& where,
                              ProceduralTexture& out, std::string& error) {
    nlohmann::json doc;
    if (!ParseJson(jsonText, doc, error)) {
        error = where + ": " + error;
        return false;
    }
    if (doc.is_object() && !doc.contains("kind")) {
        error = where +
                ": kind: missing, expected one of \"stripes\", \"noise\", \"gradient\", "
                "\"checker\"";
        return false;
    }
    SettingsReader reader(where);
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
