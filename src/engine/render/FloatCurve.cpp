/*
 * Sorts a curve's keys once, on construction, so that evaluation can walk them in order and blend
 * the two around the parameter.
 */
#include "engine/render/FloatCurve.h"

#include <algorithm>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

FloatCurve::FloatCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Keys with equal times keep their given order: at that time the first of them counts, just
    // past it the last.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

float FloatCurve::Evaluate(float t) const {
    if (keys_.empty()) {
        return 1;
    }
    if (t <= keys_.front().time) {
        return keys_.front().value;
    }
    for (size_t i = 1; i < keys_.size(); ++i) {
        const Key& to = keys_[i];
        if (t <= to.time) {
            const Key& from = keys_[i - 1];
            return Lerp(from.value, to.value, InverseLerp(from.time, to.time, t));
        }
    }
    return keys_.back().value;
}

}  // namespace engine
