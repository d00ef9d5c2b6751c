#pragma once

#include "engine/core/Settings.h"

namespace engine {

// Whether the house advertisement can be shown, for playing every branch of the reward flow.
enum class HouseAdAvailability {
    Ready,        // shows and counts down
    Unavailable,  // never ready
    Fail,         // ready, but every showing fails at once
};

inline constexpr EnumName<HouseAdAvailability> kHouseAdAvailabilityNames[] = {
    {HouseAdAvailability::Ready, "ready"},
    {HouseAdAvailability::Unavailable, "unavailable"},
    {HouseAdAvailability::Fail, "fail"},
};
inline const auto& SettingNames(HouseAdAvailability) {
    return kHouseAdAvailabilityNames;
}

// The game's own advertisement: a full-screen panel that counts down and can be closed early.
struct HouseAdSettings {
    HouseAdAvailability availability = HouseAdAvailability::Ready;
    // Seconds after initialisation before the advertisement is ready, as a network would take.
    float loadSeconds = 0;
    // Seconds the panel counts down before the reward is earned.
    float countdownSeconds = 5;

    template <class V>
    void VisitFields(V& v) {
        v("availability", availability);
        v("loadSeconds", loadSeconds);
        v("countdownSeconds", countdownSeconds);
    }
    bool CheckFields(SettingsReader& reader) const {
        return reader.CheckRange("loadSeconds", loadSeconds, 0.0, 600.0) &&
               reader.CheckRange("countdownSeconds", countdownSeconds, 0.5, 120.0);
    }
};

}  // namespace engine
