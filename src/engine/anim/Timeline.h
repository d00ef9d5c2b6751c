#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a keyed value goes on to the next key: held until the next key's time (stepped), or
// blended along an ease.
struct Interpolation {
    bool stepped = false;
    Ease ease = Ease::Linear;

    // The next key's weight at the fraction `t` of the way between the two keys.
    float Weight(float t) const { return stepped ? (t >= 1 ? 1.0f : 0.0f) : EaseProgress(ease, t); }
};

// One keyed value; `interpolation` shapes the way from this key to the next.
template <class T>
struct TimelineKey {
    float time = 0;
    T value{};
    Interpolation interpolation;
};

inline float Interpolate(float a, float b, float w) {
    return a + (b - a) * w;
}
inline Vector2 Interpolate(Vector2 a, Vector2 b, float w) {
    return Vector2::Lerp(a, b, w);
}
inline Color Interpolate(Color a, Color b, float w) {
    return Color::Lerp(a, b, w);
}
// Discrete values (attachment indices) switch when the weight reaches the next key.
inline int Interpolate(int a, int b, float w) {
    return w >= 1 ? b : a;
}

// Keys of one property, in strictly increasing time.
template <class T>
struct Timeline {
    std::vector<TimelineKey<T>> keys;

    // The value at `time`: the first key's before it, the last key's after it, and between
    // two keys the blend the earlier key's interpolation gives. Requires at least one key.
    T Sample(float time) const {
        auto next =
            std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const TimelineKey<T>& key) { return t < key.time; });
        if (next == keys.begin()) {
            return keys.front().value;
        }
        if (next == keys.end()) {
            return keys.back().value;
        }
        const TimelineKey<T>& from = *(next - 1);
        float t = (time - from.time) / (next->time - from.time);
        return Interpolate(from.value, next->value, from.interpolation.Weight(t));
    }

    float endTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace engine
