#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The named easing functions. Each maps normalised time 0..1 to progress: 0 at the start,
// 1 at the end; Back and Elastic overshoot in between.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The ease of a tween that was given none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress of `ease` at time `t`. Exactly 0 for t <= 0 and exactly 1 for t >= 1, so a tween
// lands on its end value.
float EaseProgress(Ease ease, float t);

// The enumerator's name, for example "InOutSine".
const char* EaseName(Ease ease);

// Reads an ease from its name as EaseName writes it (case sensitive). Returns false and leaves
// `out` unchanged for an unknown name.
bool ParseEase(std::string_view name, Ease& out);

class SettingsReader;

// Settings hook (see SettingsReader): an ease is its name as a string, "OutQuad".
bool ReadSetting(const nlohmann::json& json, Ease& ease, SettingsReader& reader);

}  // namespace engine
