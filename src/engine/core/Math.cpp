/*
 * Implements the quaternion operations and the parsing of hex colour text. Angles come in and go
 * out in degrees and are converted to radians around the trigonometric calls. Euler and
 * EulerAngles are a pair and must keep the same axis order, and the rotation code relies on
 * quaternions of unit length.
 */
#include "engine/core/Math.h"

#include <cstdlib>
#include <cstring>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about Z gives z and w of about 0.707.
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    Quaternion qx = AngleAxis(xDegrees, Vector3::Right());
    Quaternion qy = AngleAxis(yDegrees, Vector3::Up());
    Quaternion qz = AngleAxis(zDegrees, Vector3::Forward());
    // The rightmost factor acts on a vector first, so this order gives Z, then X, then Y.
    return qy * qx * qz;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    // A zero-length forward normalises to zero and has no direction to look in.
    if (f.LengthSquared() < 1e-12f) {
        return Identity();
    }
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.LengthSquared() < 1e-12f) {
        // Forward is parallel to up: any right vector perpendicular to forward will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Right(), f)
                .Normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Picks a branch whose divisor is well away from zero, since dividing by a tiny component
    // would magnify rounding errors. For the identity matrix the trace is 3, so s is 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    // A quaternion and its negation are the same rotation; flipping one makes the blend take the
    // shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero below, so they are blended
    // linearly and renormalised. This also keeps a dot product rounded above 1 away from acos.
    if (d > 0.9995f) {
        Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation stays precise for small angles, where acos does not.
    Quaternion r = a.Inverse() * b;
    float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // Ignoring the sign of w measures the shorter way, so the result lies between 0 and 180.
    return 2.0f * std::atan2(v, std::fabs(r.w)) * kRadToDeg;
}

Quaternion Quaternion::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-9f ? Quaternion{x / l, y / l, z / l, w / l} : Identity();
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    // Gives the same result as q * v * inverse(q) for a unit quaternion, with two cross products
    // instead of two full multiplications.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

static float WrapDegrees(float degrees) {
    // The remainder keeps the sign of its input, so -90 becomes 270. Results just below 360 snap
    // to 0, so a tiny negative angle does not read as almost a full turn.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) {
        r += 360.0f;
    }
    return r >= 359.9995f ? 0.0f : r;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // With X at about 90 degrees either way, Y and Z turn about the same axis and cannot be told
    // apart. Z is set to 0 and Y carries the whole turn.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(kPi / 2, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

bool Color::FromHex(const char* text, Color& out) {
    if (text == nullptr || text[0] != '#') {
        return false;
    }
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) {
        return false;
    }
    // Alpha starts at 1, so six digits give an opaque colour: "#FF8000" becomes 1, about 0.502, 0,
    // 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        char pair[3] = {text[1 + i * 2], text[2 + i * 2], 0};
        char* end = nullptr;
        long v = std::strtol(pair, &end, 16);
        if (end != pair + 2) {
            return false;
        }
        channels[i] = static_cast<float>(v) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace engine
