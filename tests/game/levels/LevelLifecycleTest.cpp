#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameStateManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneBlackout.h"
#include "game/progress/DataManager.h"
#include "support/LogCapture.h"

namespace Reachling {
namespace {

namespace fs = std::filesystem;

// An engine whose save store writes to a directory of the test's own.
class LevelLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("reachling-lifecycle-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        engine_.Module<engine::SaveStore>().SetDirectory(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    nlohmann::json SavedMain() const {
        std::ifstream in(dir_ / "main.txt");
        return nlohmann::json::parse(in);
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.Tick();
        }
    }

    fs::path dir_;
    engine::Engine engine_;
};

TEST_F(LevelLifecycleTest, TheFadesEndSetsPlayOnlyWhileTheStateIsStillTransitioning) {
    // The black takes touches only while it covers the view: once faded away, the buttons of
    // the screens behind it (the reward, the game over, the store) must be pressable.
    for (GameState meanwhile : {GameState::Transitioning, GameState::Paused}) {
        SCOPED_TRACE(ToString(meanwhile));
        auto& state = engine_.CreateObject("GameStateManager").AddComponent<GameStateManager>();
        engine::Canvas& canvas = engine::Canvas::CreateObject(engine_, "Canvas");
        auto& image = engine::RectTransform::CreateObject(engine_, "Blackout", &canvas.transform())
                          .gameObject()
                          .AddComponent<engine::RawImage>();
        auto& blackout = canvas.gameObject().AddComponent<UI::SceneBlackout>();
        blackout.blackout = &image;
        Tick(1);
        EXPECT_EQ(state.gameState, GameState::Transitioning);
        EXPECT_TRUE(image.raycastTarget) << "touches go through the black while it fades";
        // A store or a boss introduction takes the state during the fade.
        state.SetGameState(meanwhile);
        Tick(70);
        EXPECT_FLOAT_EQ(image.color.a, 0);
        EXPECT_FALSE(image.raycastTarget) << "the faded black still takes the screens' touches";
        EXPECT_EQ(state.gameState,
                  meanwhile == GameState::Paused ? GameState::Paused : GameState::Play);
        engine_.DestroyImmediate(&canvas.gameObject());
        engine_.DestroyImmediate(&state.gameObject());
    }
}

TEST_F(LevelLifecycleTest, ABeatenBossMovesTheThemeOnlyWhenTheLevelIndexIsSavedWithIt) {
    auto& data = engine_.CreateObject("DataManager").AddComponent<Data::DataManager>();
    auto& levels = engine_.CreateObject("LevelManager").AddComponent<LevelManager>();
    // The sandbox's set-ups stand for the game's; the completion is what is under test.
    levels.drivesLevelLoop = false;
    data.SaveLevelProgress(6, 3, false, data.crystalCount);
    levels.levelIndex = 6;
    levels.themeIndex = 3;
    levels.IncrementWorldIndex();
    EXPECT_EQ(levels.themeIndex, 4);
    // Quitting on the reward screen: nothing of the boss level's end is saved yet.
    EXPECT_EQ(SavedMain()["currentTheme"], 3);
    EXPECT_EQ(SavedMain()["currentLevel"], 6);

    levels.OnLevelComplete();
    levels.ShowCharacterSelectMenu();
    EXPECT_EQ(SavedMain()["currentTheme"], 4);
    EXPECT_EQ(SavedMain()["currentLevel"], 7);
    // Once per completion.
    levels.ShowCharacterSelectMenu();
    EXPECT_EQ(SavedMain()["currentLevel"], 7);
}

// The reward's payment moves the level on in the same write, so a close during its count-up
// neither replays the level nor loses the crystals; the store's opening then saves nothing.
TEST_F(LevelLifecycleTest, TheRewardsPaymentSavesTheLevelIndexWithTheBalance) {
    auto& data = engine_.CreateObject("DataManager").AddComponent<Data::DataManager>();
    auto& levels = engine_.CreateObject("LevelManager").AddComponent<LevelManager>();
    levels.drivesLevelLoop = false;
    data.SaveLevelProgress(3, 0, false, 10);
    levels.levelIndex = 3;
    EXPECT_FALSE(levels.SaveCompletion(14)) << "no completion, nothing to save";
    EXPECT_EQ(SavedMain()["collectibles"], 10);

    levels.OnLevelComplete();
    EXPECT_TRUE(levels.SaveCompletion(14));
    EXPECT_EQ(SavedMain()["collectibles"], 14);
    EXPECT_EQ(SavedMain()["currentLevel"], 4);
    EXPECT_FALSE(levels.SaveCompletion(20)) << "once per completion";
    levels.ShowCharacterSelectMenu();
    EXPECT_EQ(SavedMain()["collectibles"], 14);
    EXPECT_EQ(SavedMain()["currentLevel"], 4);
    EXPECT_EQ(levels.levelIndex, 4);
}

TEST_F(LevelLifecycleTest, ThemesAdvanceToTheLastThenComeAtRandomNeverTheCurrentOrTheLast) {
    auto& levels = engine_.CreateObject("LevelManager").AddComponent<LevelManager>();
    levels.drivesLevelLoop = false;
    for (int expected = 1; expected <= 9; ++expected) {
        levels.IncrementWorldIndex();
        EXPECT_EQ(levels.themeIndex, expected);
        EXPECT_FALSE(levels.completedMainThemes);
    }
    for (int boss = 0; boss < 200; ++boss) {
        int before = levels.themeIndex;
        levels.IncrementWorldIndex();
        EXPECT_TRUE(levels.completedMainThemes);
        EXPECT_NE(levels.themeIndex, before);
        EXPECT_GE(levels.themeIndex, 0);
        EXPECT_LE(levels.themeIndex, 8);
    }
}

TEST_F(LevelLifecycleTest, SavedProgressKeepsItsValuesInRange) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "main.txt") << R"({"currentLevel": -3, "currentTheme": 14,
                                            "languageSet": 42, "bestScore": 12})";
    LogCapture log;
    auto& data = engine_.CreateObject("DataManager").AddComponent<Data::DataManager>();
    EXPECT_TRUE(data.initializationComplete);
    EXPECT_EQ(data.currentLevelIndex, 0);
    EXPECT_EQ(data.currentThemeIndex, 9);
    EXPECT_EQ(data.languageSet, LanguageSet::english);
    EXPECT_TRUE(data.manuallyChangedLanguage);
    EXPECT_EQ(data.bestScore, 12);
    EXPECT_EQ(log.warnings().size(), 2u);

    data.SaveCurrentThemeIndex(12);
    EXPECT_EQ(data.currentThemeIndex, 9);
    EXPECT_EQ(SavedMain()["currentTheme"], 9);

    data.ResetData();
    EXPECT_FALSE(fs::exists(dir_ / "main.txt"));
    EXPECT_EQ(data.bestScore, 0);
    EXPECT_TRUE(data.initializationComplete);
}

}  // namespace
}  // namespace Reachling
