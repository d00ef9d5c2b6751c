#pragma once

#include <cstdint>

#include "engine/core/Settings.h"

namespace Reachling::Settings {

// What one store item costs: crystals, a number of rewarded advertisements, either or both;
// or nothing, for a free item.
struct StoreItemSettings {
    bool defaultSnake = false;
    bool crystals = false;
    std::int32_t crystalCount = 0;
    bool rewardedAds = false;
    std::int32_t adCount = 0;

    // An item that offers no way to unlock it is free.
    bool isFree() const { return defaultSnake || (!crystals && !rewardedAds); }

    template <class V>
    void VisitFields(V& v) {
        v("defaultSnake", defaultSnake);
        v("crystals", crystals);
        v("crystalCount", crystalCount);
        v("rewardedAds", rewardedAds);
        v("adCount", adCount);
    }
    bool CheckFields(engine::SettingsReader& reader) const {
        if (!reader.CheckRange("crystalCount", crystalCount, 0, 1000000)) {
            return false;
        }
        return reader.CheckRange("adCount", adCount, 0, 100);
    }
};

}  // namespace Reachling::Settings
