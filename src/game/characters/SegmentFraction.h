#pragma once

namespace Reachling {

// The fraction of the way along a segment of `length` at which a point `toEnd` short of its end
// lies. A segment of (almost) no length gives its middle rather than a division by zero.
inline float FractionAlongSegment(float toEnd, float length) {
    constexpr float kShortest = 1e-4f;
    if (length < kShortest) {
        return 0.5f;
    }
    return 1 - toEnd / length;
}

}  // namespace Reachling
