/*
 * Maps normalised time to progress for each ease and converts eases to and from their names.
 * EaseProgress settles both ends first and then picks a formula, some of them built from the power
 * and bounce helpers. The name functions share one table indexed by the enum's value, and the
 * settings hook parses through it.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Settings.h"

namespace engine {

namespace {

// The order must match Ease, because EaseName indexes by the enum's value and ParseEase casts the
// index back.
constexpr const char* kNames[kEaseCount] = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};

// The classic overshoot of the Back eases: about 10 % past the end.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of equal curvature that meet at height 1. Since n is d squared, the first reaches
// 1 at t = 1 / d; the second spans 0.5 / d either side of its centre, so it rises from 0.75 by
// 0.25 to 1 again.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, out and in-out forms of a power curve t^p.
float InPower(float t, float p) {
    return std::pow(t, p);
}
float OutPower(float t, float p) {
    return 1 - std::pow(1 - t, p);
}
float InOutPower(float t, float p) {
    // The factor 2^(p - 1) makes the halves meet at 0.5: for p = 3, 4 * 0.125 = 0.5, and the
    // second half starts at 1 - 1 / 2.
    return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

}  // namespace

float EaseProgress(Ease ease, float t) {
    // The ends are pinned because some formulas miss them: InExpo would give 2^-10 at 0. Clamping
    // also keeps the square roots of the Circ eases from negative arguments.
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            // Negative until t = s / (s + 1), about 0.63 with s the overshoot, which is the pull
            // back before the start; at 1 the terms leave exactly 1.
            return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            // A larger overshoot, since each half covers only half the distance.
            constexpr float s = kBackOvershoot * 1.525f;
            if (t < 0.5f) {
                float u = 2 * t;
                return u * u * ((s + 1) * u - s) / 2;
            }
            // u runs from -1 to 0 here; at -1 the bracket is -1, giving (-1 + 2) / 2 = 0.5, where
            // the first half ended.
            float u = 2 * t - 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InElastic:
            // A sine with a period of 0.3 in t under a growing envelope. The phase 10.75 puts the
            // sine at -1 when t = 1, so the swing ends on 1.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            // At t = 0.5 the angle is -1.125 * 2 * pi / 4.5 = -pi / 2, so the wave is -1 and both
            // branches give 0.5.
            float wave = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * wave) / 2
                            : std::pow(2.0f, -20 * t + 10) * wave / 2 + 1;
        }
        case Ease::InBounce:
            // The bounce turned round in both time and value, so the small hops come first.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at half height: t = 0.25 gives (1 - OutBounce(0.5)) /
            // 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the listed eases, which then acts as Linear; EaseName falls
    // back the same way.
    return t;
}

const char* EaseName(Ease ease) {
    int index = static_cast<int>(ease);
    return index >= 0 && index < kEaseCount ? kNames[index] : "Linear";
}

bool ParseEase(std::string_view name, Ease& out) {
    for (int i = 0; i < kEaseCount; ++i) {
        // The match is exact, including case, and `out` is left alone when nothing matches.
        if (name == kNames[i]) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

bool ReadSetting(const nlohmann::json& json, Ease& ease, SettingsReader& reader) {
    // The type test must come first, since get_ref throws on a value that is not a string.
    if (json.is_string() && ParseEase(json.get_ref<const std::string&>(), ease)) {
        return true;
    }
    return reader.Fail("an ease name such as \"Linear\", \"OutQuad\" or \"InOutSine\"", json);
}

}  // namespace engine
