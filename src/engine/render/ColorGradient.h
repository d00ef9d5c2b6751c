#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Colour as a function of a 0..1 parameter (a particle's age over its lifetime), through keys
// blended linearly. Before the first key it holds the first colour, after the last the last;
// without keys it is white.
class ColorGradient {
public:
    struct Key {
        float time = 0;  // 0..1
        Color color;
    };

    ColorGradient() = default;
    // Keys in any order; they are sorted by time.
    explicit ColorGradient(std::vector<Key> keys);
    static ColorGradient Constant(Color color) { return ColorGradient({{0, color}}); }
    static ColorGradient Between(Color from, Color to) {
        return ColorGradient({{0, from}, {1, to}});
    }

    Color Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
