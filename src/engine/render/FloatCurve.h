#pragma once

#include <vector>

namespace engine {

// A number as a function of a 0..1 parameter (a particle's age over its lifetime), through
// keys joined by straight lines. Before the first key it holds the first value, after the
// last the last; without keys it is 1, so an unset curve changes nothing it multiplies.
class FloatCurve {
public:
    struct Key {
        float time = 0;  // 0..1
        float value = 0;
    };

    FloatCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit FloatCurve(std::vector<Key> keys);
    static FloatCurve Constant(float value) { return FloatCurve({{0, value}}); }
    static FloatCurve Linear(float from, float to) { return FloatCurve({{0, from}, {1, to}}); }

    float Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
