#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class SettingsReader;

// Textures made from a few numbers, so ground and line materials need no image files.
// Every kind tiles seamlessly when its size divides evenly (stripes by their period,
// checkers by their cell count, noise always, since its lattice wraps).
struct ProceduralTexture {
    enum class Kind { Stripes, Noise, Gradient, Checker };
    enum class Direction { Horizontal, Vertical, Radial };

    Kind kind = Kind::Stripes;
    int width = 64;
    int height = 64;
    // Stripes and checkers alternate through these; noise blends from the first to the
    // second; gradients pass through them evenly (at least one colour is needed).
    std::vector<Color> colors = {Color::White(), Color::Black()};
    // Stripes: pixels per band and the band's angle in degrees (0 gives vertical bands).
    float stripeWidth = 8;
    float angle = 0;
    // Noise: lattice cells across the texture, octaves, and the seed.
    int cells = 4;
    int octaves = 3;
    uint32_t seed = 1;
    // Gradient direction: Horizontal runs left to right, Vertical bottom to top.
    Direction direction = Direction::Vertical;
    // Checker: squares across and down.
    int checkerCells = 8;
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;

    // What a description may ask for: sizes, cell counts and stripe widths up to kMaxSize
    // pixels, noise's finest octave included.
    static constexpr int kMaxSize = 2048;
    static constexpr int kMaxOctaves = 12;
    static constexpr size_t kMaxColors = 64;

    template <class V>
    void VisitFields(V& v) {
        v("kind", kind);
        v("width", width);
        v("height", height);
        v("colors", colors);
        v("stripeWidth", stripeWidth);
        v("angle", angle);
        v("cells", cells);
        v("octaves", octaves);
        v("seed", seed);
        v("direction", direction);
        v("checkerCells", checkerCells);
        v("wrap", wrap);
        v("filter", filter);
    }
    // Fails on a value out of the ranges above.
    bool CheckFields(SettingsReader& reader) const;

    // Draws the texture.
    std::shared_ptr<Texture> Generate() const;

    // Reads a description from JSON text: an object whose keys are the member names above;
    // "kind" is required and is "stripes", "noise", "gradient" or "checker"; "direction",
    // "wrap" and "filter" take the lower-case names of their values; colours are as settings
    // write them; missing keys keep their defaults. On a missing kind, an unknown key, a wrong
    // type or a value out of range, returns false and sets `error` to one line naming `where`,
    // the key and what was expected.
    static bool Parse(const std::string& jsonText, const std::string& where, ProceduralTexture& out,
                      std::string& error);
    // Reads and generates the texture described in a JSON file. On error returns null and
    // reports the file to AssetFaults.
    static std::shared_ptr<Texture> Load(const std::string& path);
};

}  // namespace engine
