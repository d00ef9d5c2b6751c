#pragma once

#include <vector>

#include "engine/core/Settings.h"

namespace Reachling::Settings {

// The crystal reward of a level: the pickup's value range, how often a level has one, the
// boss reward range and the advertisement multipliers of the reward screen.
struct CrystalReward {
    int minReward = 2;
    int maxReward = 5;
    float frequency = 1;
    int minBossReward = 50;
    int maxBossReward = 150;
    std::vector<int> multipliers = {2, 3, 4};

    template <class V>
    void VisitFields(V& v) {
        v("minReward", minReward);
        v("maxReward", maxReward);
        v("frequency", frequency);
        v("minBossReward", minBossReward);
        v("maxBossReward", maxBossReward);
        v("multipliers", multipliers);
    }
    bool CheckFields(engine::SettingsReader& reader) const {
        if (multipliers.empty()) {
            return reader.FailField("multipliers", "expected at least one multiplier");
        }
        for (int m : multipliers) {
            if (m < 1) {
                return reader.FailField("multipliers", "expected multipliers of 1 or more");
            }
        }
        if (maxReward < minReward) {
            return reader.FailField("maxReward", "expected a value of at least minReward");
        }
        if (maxBossReward < minBossReward) {
            return reader.FailField("maxBossReward", "expected a value of at least minBossReward");
        }
        return reader.CheckRange("minReward", minReward, 0, 100000) &&
               reader.CheckRange("minBossReward", minBossReward, 0, 100000) &&
               reader.CheckRange("frequency", frequency, 0, 1);
    }
};

}  // namespace Reachling::Settings
