#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/progress/DataManager.h"
#include "game/progress/ScreensFixture.h"
#include "game/store/NewStoreUIButtons.h"
#include "game/store/StoreScreen.h"
#include "game/store/StoreUI.h"
#include "game/store/StoreUI2.h"
#include "game/store/StoreUI2Item.h"
#include "game/store/StoreUIItemUnlocker.h"

namespace Reachling::testing {

// The screens as the game builds them, the saved progress and the store built from the
// shipped assets, closed. Seconds run at the fixed step.
class StoreFixture : public ScreensFixture {
public:
    explicit StoreFixture(
        engine::HouseAdAvailability availability = engine::HouseAdAvailability::Ready,
        int screenWidth = 1125)
        : ScreensFixture(availability, screenWidth) {
        data = &engine.CreateObject("DataManager").AddComponent<Data::DataManager>();
        store = UI::BuildStore(engine, REACHLING_ASSETS_DIR);
        engine.Tick();
    }

    // Opens the store and waits until its buttons take presses and the carousel offers its
    // current item.
    void Open() {
        store->Show();
        Run(0.6f);
    }
    UI::StoreUI2& carousel() { return *store->storeUI2; }
    UI::NewStoreUIButtons& buttons() { return *store->storeUIButtons; }
    UI::StoreUI2Item& Item(const std::string& name) {
        UI::StoreUI2Item* item = carousel().FindItem(name);
        EXPECT_NE(item, nullptr) << name;
        return *item;
    }
    UI::StoreUIItemUnlocker& Unlocker(const std::string& name) {
        return *Item(name).storeItemUnlocker;
    }
    // Flings the carousel to the item and waits until it is offered and its buttons show.
    void Select(const std::string& name) {
        for (int i = 0; i < carousel().itemCount(); ++i) {
            if (carousel().allCharacters[static_cast<size_t>(i)]->gameObject().name() == name) {
                carousel().GoToItem(i);
            }
        }
        for (int frame = 0; frame < 600 && !(carousel().isAtRest() && Selected() == name);
             ++frame) {
            engine.Tick();
        }
        ASSERT_EQ(Selected(), name);
        Run(0.25f);  // the buttons finish appearing
    }
    std::string Selected() {
        UI::StoreUI2Item* item = carousel().selectedItem.Get();
        return item ? item->gameObject().name() : "";
    }
    void SetBalance(int crystals) { data->SaveCrystalCount(crystals); }
    bool SavedLocked(const std::string& name) {
        return saves().Load<bool>("snakes.txt", "store;" + name, true);
    }
    int SavedAdsWatched(const std::string& name) {
        return saves().Load<std::int32_t>("snakes.txt", "storeAdsWatched" + name, 0);
    }

    Data::DataManager* data = nullptr;
    UI::StoreUI* store = nullptr;
};

// Shipped items of each kind of price.
inline constexpr const char* kFreeItem = "ClockTower";
inline constexpr const char* kCrystalItem = "GlassOfWater";  // 12 crystals
inline constexpr const char* kAdItem = "Radio";              // one advertisement
inline constexpr const char* kBothItem = "Chicken";          // 35 crystals or two advertisements

}  // namespace Reachling::testing
