#pragma once

#include <vector>

namespace Reachling::Settings {

// A reward for time away from the game; kept for the settings file, nothing pays it yet.
struct OfflineRewardSettings {
    int min = 30;
    int max = 80;
    std::vector<int> multipliers;
    int nextRewardMinutes = 30;

    template <class V>
    void VisitFields(V& v) {
        v("min", min);
        v("max", max);
        v("multipliers", multipliers);
        v("nextRewardMinutes", nextRewardMinutes);
    }
};

}  // namespace Reachling::Settings
