/*
 * Stores a box as centre and half-size and works out its corners on demand.
 */
#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box given by its centre and half-size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr Vector3 size() const { return extents * 2; }
    constexpr bool operator==(const Bounds&) const = default;

    static constexpr Bounds FromMinMax(Vector3 lo, Vector3 hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    // Grows the box so that it holds `point`.
    void Encapsulate(Vector3 point) {
        // Growing goes through the corners: on one axis, centre 0 and extent 1 with a point at 3
        // give corners -1 and 3, hence centre 1 and extent 2.
        Vector3 lo = min();
        Vector3 hi = max();
        lo = {std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)};
        hi = {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)};
        *this = FromMinMax(lo, hi);
    }
    // Points on a face count as inside; a negative extent on any axis makes lo exceed hi, so
    // nothing is contained.
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = min();
        Vector3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
};

}  // namespace engine
