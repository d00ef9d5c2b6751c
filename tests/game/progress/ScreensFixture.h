/*
 * Sets up a complete running scene for a test and gives it short ways to advance frames, press
 * buttons and read the saved crystals. The constructor's order matters: folders and settings
 * first, then the state manager and the screens, then one tick. The screens receive pointers to
 * the settings held beside them, so a test can still change values after the build.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/save/SaveStore.h"
#include "engine/services/AdService.h"
#include "engine/services/HouseAdProvider.h"
#include "engine/services/ReachabilityVerifier.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameStateManager.h"
#include "game/progress/GameScreens.h"
#include "game/progress/ScreensSettings.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

namespace Reachling::testing {

// A scene with every screen built as the game builds them, a save store in a fresh folder and
// the house advertisement set up as `availability` says. Seconds run at the fixed step.
class ScreensFixture {
public:
    explicit ScreensFixture(
        engine::HouseAdAvailability availability = engine::HouseAdAvailability::Ready,
        int screenWidth = 1125)
        : engine(Config(screenWidth)) {
        // The folder is named after the running test, so a fixture can only be created inside one.
        // Fixtures made in turn by the same test share the name, and clearing the folder first
        // gives each an empty store.
        saveDir = TempPath(std::string("reachling-screens-") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(saveDir);
        engine.Module<engine::SaveStore>().SetDirectory(saveDir);
        engine.Module<engine::FontLibrary>().SetFolder(REACHLING_ASSETS_DIR "/fonts");
        settings.ads.houseAd.availability = availability;
        // No probe address: the connection counts as verified, as in a game without a probe.
        engine.Module<engine::ReachabilityVerifier>().Start({}, nullptr);
        engine.CreateObject("GameStateManager").AddComponent<GameStateManager>();
        screens = BuildGameScreens(
            engine, {&settings.ui, &settings.crystals, &settings.ads, REACHLING_ASSETS_DIR});
        engine.Tick();
    }
    ~ScreensFixture() { std::filesystem::remove_all(saveDir); }

    static engine::EngineConfig Config(int width) {
        engine::EngineConfig config;
        config.screen.width = width;
        // Keeps the proportions of 1125 by 2436: a width of 750 gives a height of 1624.
        // Multiplying before dividing keeps the integer division from cutting the ratio down to 2.
        config.screen.height = width * 2436 / 1125;
        return config;
    }

    void Run(float seconds) {
        // Rounds to the nearest frame at 60 per second, so 0.2 seconds are 12 frames and a product
        // just under a whole number loses none.
        int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Tick();
        }
    }
    bool Click(const char* path) { return engine::EventSystem::ClickByPath(engine, path); }
    engine::SaveStore& saves() { return engine.Module<engine::SaveStore>(); }
    // The default of -1 tells a balance that was never saved from a saved 0.
    int SavedCrystals() { return saves().Load<std::int32_t>("main.txt", "collectibles", -1); }

    // Declared before the engine, so it captures from the engine's construction until after its
    // destruction.
    LogCapture log;
    engine::Engine engine;
    std::filesystem::path saveDir;
    ScreensSettings settings;
    GameScreens screens;
};

// Object names from the root down to the button: renaming or moving an object on a screen breaks
// these paths.
inline constexpr const char* kContinueButton = "GameOverUI/Column/Continue/ContinueButton";
inline constexpr const char* kTapToContinue = "GameOverUI/Column/TapToContinue";
inline constexpr const char* kRewardButton = "RewardUI/Panel/Column/Reward";
inline constexpr const char* kRewardWithAdsButton = "RewardUI/Panel/Column/RewardWithAds";
inline constexpr const char* kCloseAd = "HouseAd/Close";

}  // namespace Reachling::testing
