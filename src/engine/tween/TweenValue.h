#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// What a tween computes from its progress.
enum class TweenKind : uint8_t {
    Value,     // straight from start to end, per component
    Rotation,  // Euler angles, with the rotate mode deciding the way round
    Path,      // along a Catmull-Rom spline through waypoints
    Jump,      // to the end with hops on y
    Punch,     // shakes out from the start and settles back on it
    Call,      // no value: a delayed call
};

// The value a tween animates, as up to four floats: a float, a Vector2, a Vector3 (also Euler
// angles) or a Color. Unused components stay 0.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};

    Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
    static TweenValue Of(Vector3 value) { return {{value.x, value.y, value.z, 0}}; }
};

// How a value type maps onto a TweenValue; defined for the types a tween can animate.
template <class T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
    static constexpr int kComponents = 1;
    static TweenValue Pack(float value) { return {{value, 0, 0, 0}}; }
    static float Unpack(const TweenValue& value) { return value.v[0]; }
};

template <>
struct TweenTraits<Vector2> {
    static constexpr int kComponents = 2;
    static TweenValue Pack(Vector2 value) { return {{value.x, value.y, 0, 0}}; }
    static Vector2 Unpack(const TweenValue& value) { return {value.v[0], value.v[1]}; }
};

template <>
struct TweenTraits<Vector3> {
    static constexpr int kComponents = 3;
    static TweenValue Pack(Vector3 value) { return TweenValue::Of(value); }
    static Vector3 Unpack(const TweenValue& value) { return value.AsVector3(); }
};

template <>
struct TweenTraits<Color> {
    static constexpr int kComponents = 4;
    static TweenValue Pack(Color value) { return {{value.r, value.g, value.b, value.a}}; }
    static Color Unpack(const TweenValue& value) {
        return {value.v[0], value.v[1], value.v[2], value.v[3]};
    }
};

}  // namespace engine
