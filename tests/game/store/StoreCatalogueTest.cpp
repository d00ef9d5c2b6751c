/*
 * Checks that the store's price file and the character catalogue agree. One test loads the real
 * file against the real catalogue and holds the prices to bounds, one fixes which prices count as
 * free, and one writes broken files and checks how they are refused. The loader takes the
 * catalogue as an argument, so the broken cases can use a list of two names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/characters/CharacterCatalogue.h"
#include "game/store/StoreSettings.h"
#include "game/store/StoreSettingsFile.h"
#include "support/TempPath.h"

namespace Reachling {
namespace {

namespace fs = std::filesystem;

TEST(StoreCatalogueTest, EveryCharacterIsOfferedOnceAndThePricesMakeAFairProgression) {
    Settings::StoreSettings store;
    std::vector<std::string> catalogue = CatalogueNames(REACHLING_ASSETS_DIR);
    engine::SettingsResult loaded = LoadStoreSettings(
        std::string(REACHLING_ASSETS_DIR) + "/" + kStoreSettingsFile, catalogue, store);
    ASSERT_TRUE(loaded) << loaded.error;
    // Asserted because the loop indexes the catalogue by store position. Equal sizes and equal
    // names at each index also rule out missing and extra items.
    ASSERT_EQ(store.items.size(), catalogue.size());
    int free = 0;
    // Stays at -1 until a priced item is met, so the low-price limit applies to the first one in
    // store order and not to later ones.
    int firstPriced = -1;
    int dearest = 0;
    for (size_t i = 0; i < store.items.size(); ++i) {
        const Settings::StoreItemSettings& price = store.items[i].price;
        EXPECT_EQ(store.items[i].name, catalogue[i]) << "the store keeps the catalogue's order";
        if (price.isFree()) {
            ++free;
            continue;
        }
        if (firstPriced < 0) {
            firstPriced = static_cast<int>(i);
            // Within the first few levels' crystals, or one advertisement.
            EXPECT_TRUE((price.crystals && price.crystalCount <= 15) ||
                        (price.rewardedAds && price.adCount <= 1))
                << store.items[i].name;
        }
        // An item sold for advertisements alone counts as 0 here, so the bound below is about
        // crystal prices.
        dearest = std::max(dearest, price.crystals ? price.crystalCount : 0);
    }
    EXPECT_GE(free, 2);
    EXPECT_LE(free, 4) << "a few are free";
    EXPECT_GE(dearest, 500) << "the rarest take many levels";
    EXPECT_TRUE(store.items[static_cast<size_t>(store.startItem)].price.isFree());
}

TEST(StoreCatalogueTest, AnItemOfferingNoWayToUnlockIsFree) {
    struct Case {
        Settings::StoreItemSettings price;
        bool free;
    };
    // Whether a way to unlock is switched on decides, not its amount: crystals with a count of 0
    // are still a price. The default snake flag wins even over a price of 10 crystals.
    const Case cases[] = {
        {{}, true},
        {{.defaultSnake = true, .crystals = true, .crystalCount = 10}, true},
        {{.crystals = true, .crystalCount = 0}, false},
        {{.rewardedAds = true, .adCount = 0}, false},
        {{.crystals = true, .crystalCount = 5, .rewardedAds = true, .adCount = 2}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.price.isFree(), c.free)
            << c.price.defaultSnake << c.price.crystals << c.price.rewardedAds;
    }
}

// A broken store file is one line naming the file, the place and the problem.
TEST(StoreCatalogueTest, AFileThatDoesNotMatchTheCatalogueIsRefusedWithItsPlace) {
    const std::vector<std::string> catalogue = {"DefaultSnake", "Chicken"};
    struct Case {
        const char* items;
        const char* expected;
    };
    // Each expected text is a fragment of the message. Places count from zero, so the third entry,
    // Dragon, is reported as items[2].
    const Case cases[] = {
        {R"([{"name": "DefaultSnake", "languageKey": "a", "defaultSnake": true},
             {"name": "Chicken", "languageKey": "b", "crystals": true, "crystalCount": 5},
             {"name": "Dragon", "languageKey": "c"}])",
         "items[2].name: no character named 'Dragon'"},
        {R"([{"name": "DefaultSnake", "languageKey": "a", "defaultSnake": true},
             {"name": "DefaultSnake", "languageKey": "a"}])",
         "items[1].name: 'DefaultSnake' is offered twice"},
        {R"([{"name": "DefaultSnake", "languageKey": "a", "defaultSnake": true}])",
         "items: the character 'Chicken' has no store item"},
        {R"([{"name": "DefaultSnake", "languageKey": "", "defaultSnake": true},
             {"name": "Chicken", "languageKey": "b"}])",
         "items[0].languageKey"},
        {R"([{"name": "DefaultSnake", "languageKey": "a", "defaultSnake": true},
             {"name": "Chicken", "languageKey": "b", "crystals": true, "crystalCount": -3}])",
         "crystalCount"},
        {"[]", "items"},
    };
    // One path serves all the cases, since opening it for writing discards the previous content.
    fs::path file = TempPath("reachling-store").string() + ".json";
    for (const Case& c : cases) {
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before the loader opens it.
        std::ofstream(file) << R"({"items": )" << c.items << "}";
        Settings::StoreSettings store;
        engine::SettingsResult loaded = LoadStoreSettings(file.string(), catalogue, store);
        ASSERT_FALSE(loaded) << c.items;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the path.
        EXPECT_EQ(loaded.error.rfind(file.string(), 0), 0u) << loaded.error;
        EXPECT_NE(loaded.error.find(c.expected), std::string::npos) << loaded.error;
        EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << loaded.error;
    }
    fs::remove(file);
}

}  // namespace
}  // namespace Reachling
