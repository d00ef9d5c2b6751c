/*
 * Sorts colour keys once at construction, so evaluation can blend across the first span whose end
 * reaches t.
 */
#include "engine/render/ColorGradient.h"

#include <algorithm>
#include <utility>

namespace engine {

ColorGradient::ColorGradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stability matters for keys sharing a time: they form a hard step, with the earlier one's
    // colour at that exact time and the later one's after it.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float t) const {
    if (keys_.empty()) {
        return Color::White();
    }
    if (t <= keys_.front().time) {
        return keys_.front().color;
    }
    for (size_t i = 1; i < keys_.size(); ++i) {
        const Key& to = keys_[i];
        if (t <= to.time) {
            const Key& from = keys_[i - 1];
            return Color::Lerp(from.color, to.color, InverseLerp(from.time, to.time, t));
        }
    }
    return keys_.back().color;
}

}  // namespace engine
