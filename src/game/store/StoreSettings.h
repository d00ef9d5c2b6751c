#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Settings.h"
#include "engine/tween/Curve.h"
#include "game/store/StoreItem.h"
#include "game/store/StorePage.h"

namespace Reachling::Settings {

// The store: its items in store order with their prices (assets/store/store.json), the
// carousel's start item and its look. `unlockCost`, `adReward`, `pages` and `bossSnakes` are
// authored for the catalogue's bookkeeping; prices come from each item, and beating a boss pays
// crystals, not a character.
struct StoreSettings {
    std::int32_t unlockCost = 0;
    std::int32_t adReward = 0;
    std::vector<StorePage> pages;
    std::vector<std::string> bossSnakes;
    std::vector<StoreItem> items;
    // The item the carousel shows when the game starts.
    std::int32_t startItem = 0;
    // Distance between item centres in the carousel, canvas units.
    float itemSpacing = 380;
    // By distance from the carousel's centre: an item's scale, and how far its layer shifts.
    engine::Curve scaleCurve;
    engine::Curve positionCurve;
    engine::Color selectedColor = engine::Color::White();
    engine::Color firstSpotColor = engine::Color::White();
    engine::Color secondSpotColor = engine::Color::White();
    // Vertical offset from the primary button to the secondary one.
    float secondaryButtonOffset = -210;

    template <class V>
    void VisitFields(V& v) {
        v("unlockCost", unlockCost);
        v("adReward", adReward);
        v("pages", pages);
        v("bossSnakes", bossSnakes);
        v("items", items);
        v("startItem", startItem);
        v("itemSpacing", itemSpacing);
        v("scaleCurve", scaleCurve);
        v("positionCurve", positionCurve);
        v("selectedColor", selectedColor);
        v("firstSpotColor", firstSpotColor);
        v("secondSpotColor", secondSpotColor);
        v("secondaryButtonOffset", secondaryButtonOffset);
    }
    bool CheckFields(engine::SettingsReader& reader) const {
        if (items.empty()) {
            return reader.FailField("items", "expected at least one item");
        }
        if (!reader.CheckRange("startItem", startItem, 0, static_cast<double>(items.size()) - 1)) {
            return false;
        }
        return reader.CheckRange("itemSpacing", itemSpacing, 50, 2000);
    }
};

}  // namespace Reachling::Settings
