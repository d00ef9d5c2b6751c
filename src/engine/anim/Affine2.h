#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// A 2D affine transform: x' = a·x + b·y + tx, y' = c·x + d·y + ty. Bones use it because a
// parent's non-uniform scale shears a rotated child, which position/angle/scale cannot hold.
struct Affine2 {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    // Scale first, then rotate (degrees, counter-clockwise), then translate.
    static Affine2 FromPose(Vector2 position, float rotationDegrees, Vector2 scale) {
        float radians = rotationDegrees * kDegToRad;
        float cs = std::cos(radians);
        float sn = std::sin(radians);
        return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
    }

    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty};
    }
    constexpr Vector2 ApplyVector(Vector2 v) const {
        return {a * v.x + b * v.y, c * v.x + d * v.y};
    }
    constexpr Vector2 translation() const { return {tx, ty}; }
    // Angle in degrees of the transformed x axis.
    float rotation() const { return std::atan2(c, a) * kRadToDeg; }
    Vector2 scale() const { return {std::sqrt(a * a + c * c), std::sqrt(b * b + d * d)}; }

    // The transform that applies `local` first and then this one.
    constexpr Affine2 operator*(const Affine2& local) const {
        return {a * local.a + b * local.c,        a * local.b + b * local.d,
                c * local.a + d * local.c,        c * local.b + d * local.d,
                a * local.tx + b * local.ty + tx, c * local.tx + d * local.ty + ty};
    }
};

}  // namespace engine
