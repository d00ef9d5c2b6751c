/*
 * Plays through sequences of level numbers and checks which template the difficulty manager picks
 * for each. Pools are told apart by the prefix of their templates' names, so a test can compare a
 * whole climb as a list of words. The manager keeps its progress in a save file, so each test
 * works in a directory of its own, and a relaunch is acted out by destroying the manager and
 * making another on the same directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/save/SaveStore.h"
#include "game/levels/LevelDifficultyManager.h"
#include "game/levels/LevelSettings.h"
#include "support/LogCapture.h"

namespace Reachling {
namespace {

namespace fs = std::filesystem;

// Pools of named empty levels, and a difficulty manager choosing from them the way the level
// lifecycle asks: a boss level for every seventh level number, an ordinary one otherwise.
class LevelDifficultyManagerTest : public ::testing::Test {
protected:
    // The process id and the test's name keep parallel runs from sharing a save, and a leftover
    // directory is cleared first so that every test starts as a fresh game.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("reachling-difficulty-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        engine_.Module<engine::SaveStore>().SetDirectory(dir_);
        settings_.tutorialLevel = Level("tutorial");
        settings_.easyLevels = {Level("easy_0"), Level("easy_1"), Level("easy_2")};
        // The medium pool's templates are named "moderate", and that is the word the expected
        // lists use.
        settings_.mediumLevels = {Level("moderate_0"), Level("moderate_1")};
        settings_.hardLevels = {Level("hard_0"), Level("hard_1")};
        settings_.bossLevels = {Level("boss_0")};
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Registers a template that makes an empty object of the same name, so the chosen template can
    // be read off the object. The name is captured by value because the factory runs long after
    // this call has returned.
    engine::TemplateRef Level(const std::string& name) {
        engine_.Module<engine::TemplateLibrary>().Add(
            {name, [name](engine::Engine& e, engine::Transform* parent) -> engine::GameObject& {
                 return e.CreateObject(name, parent);
             }});
        return {name};
    }

    LevelDifficultyManager& Manager() {
        engine::GameObject& object = engine_.CreateObject("LevelManager");
        auto& manager = object.AddComponent<LevelDifficultyManager>();
        manager.settings = &settings_;
        return manager;
    }

    // The template chosen for the level with this number (1 is the tutorial).
    std::string Choose(LevelDifficultyManager& manager, int number) {
        // Level counts from zero, so number 1 asks for index 0, the tutorial. Numbers 7, 14, 21
        // and so on go to the boss pool instead.
        engine::GameObject* level =
            number % 7 == 0 ? manager.BossLevel() : manager.Level(number - 1);
        return level ? level->name() : "none";
    }

    // "easy_0" gives "easy". A name without an underscore, such as "tutorial", comes back whole,
    // because the search then returns npos.
    static std::string PoolOf(const std::string& name) { return name.substr(0, name.find('_')); }

    fs::path dir_;
    engine::Engine engine_;
    Settings::LevelSettings settings_;
};

TEST_F(LevelDifficultyManagerTest, AFreshGameClimbsFromEasyToHardWithBossesEverySeventhLevel) {
    LevelDifficultyManager& manager = Manager();
    std::vector<std::string> pools;
    for (int number = 1; number <= 24; ++number) {
        pools.push_back(PoolOf(Choose(manager, number)));
    }
    // Levels 2 to 17 easy (7 and 14 bosses), 18 to 20 moderate, 21 a boss, then hard.
    const std::vector<std::string> expected = {
        "tutorial", "easy",     "easy",     "easy",     "easy", "easy", "boss", "easy",
        "easy",     "easy",     "easy",     "easy",     "easy", "boss", "easy", "easy",
        "easy",     "moderate", "moderate", "moderate", "boss", "hard", "hard", "hard"};
    EXPECT_EQ(pools, expected);
}

TEST_F(LevelDifficultyManagerTest, AFailureStepsDownOnceAndTheClimbStartsAgain) {
    LevelDifficultyManager& manager = Manager();
    for (int number = 1; number <= 25; ++number) {
        Choose(manager, number);
    }
    ASSERT_EQ(manager.levelDifficulty.type, LevelType::Hard);
    // Level 25 failed (and was played again until completed).
    manager.failCount = 1;
    std::vector<std::string> pools;
    for (int number = 26; number <= 29; ++number) {
        pools.push_back(PoolOf(Choose(manager, number)));
    }
    // One step down from hard is moderate, for 26 and 27. Level 28 is a boss, being 4 x 7, and by
    // 29 the climb is back at hard.
    EXPECT_EQ(pools, (std::vector<std::string>{"moderate", "moderate", "boss", "hard"}));
    // The step down uses the failure up; a count left standing would let one failure be answered
    // again.
    EXPECT_EQ(manager.failCount, 0);
}

TEST_F(LevelDifficultyManagerTest, APoolIsWalkedInOrderThenDrawnWithoutImmediateRepeats) {
    LevelDifficultyManager& manager = Manager();
    std::vector<std::string> easy;
    for (int number = 2; number <= 13; ++number) {
        // Level 7 draws from the boss pool, which leaves 11 easy choices.
        if (number % 7 != 0) {
            easy.push_back(Choose(manager, number));
        }
    }
    EXPECT_EQ((std::vector<std::string>(easy.begin(), easy.begin() + 3)),
              (std::vector<std::string>{"easy_0", "easy_1", "easy_2"}));
    // After the first three the draw is random, so only neighbours can be compared, not exact
    // names.
    for (size_t i = 1; i < easy.size(); ++i) {
        EXPECT_NE(easy[i], easy[i - 1]) << "choice " << i;
    }
    EXPECT_TRUE(manager.levelDifficulty.completedEasyLevels);
}

TEST_F(LevelDifficultyManagerTest, TheSavedStateIsTheOneTheCurrentLevelWasChosenFrom) {
    {
        LevelDifficultyManager& manager = Manager();
        for (int number = 1; number <= 3; ++number) {
            Choose(manager, number);
        }
        engine_.DestroyImmediate(&manager.gameObject());
    }
    // A relaunch during level 3 chooses level 3 again.
    engine_.Module<engine::SaveStore>().SetDirectory(dir_);
    LevelDifficultyManager& again = Manager();
    // Level 2 took easy_0 and level 3 easy_1. Had the state been saved after the third choice
    // moved on, this would be the template after easy_1.
    EXPECT_EQ(Choose(again, 3), "easy_1");
}

TEST_F(LevelDifficultyManagerTest, BrokenSavesAndPoolsNeverIndexOutOfRange) {
    struct Case {
        const char* what;
        const char* saved;
        std::vector<engine::TemplateRef> easy;
        std::string expected;
    };
    // An index of 9 in a pool of two is clamped to 1 and an index of -4 to 0. With the easy pool
    // empty, the choice moves on to the medium one.
    const std::vector<Case> cases = {
        {"an index past a shrunken pool takes its last template",
         R"({"easyIndex": 9, "typeIndex": 0})",
         {{"easy_0"}, {"easy_1"}},
         "easy_1"},
        {"a negative index reads as the first",
         R"({"easyIndex": -4})",
         {{"easy_0"}, {"easy_1"}},
         "easy_0"},
        {"a type outside the enum stays easy", R"({"typeIndex": 7})", {{"easy_0"}}, "easy_0"},
        {"an empty pool falls back to the next one", "{}", {}, "moderate_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The manager of the case before may have saved here, so the directory is emptied before
        // this case's text is written.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the store is pointed at it.
        std::ofstream(dir_ / "difficulty.txt") << c.saved;
        engine_.Module<engine::SaveStore>().SetDirectory(dir_);
        settings_.easyLevels = c.easy;
        LogCapture log;
        LevelDifficultyManager& manager = Manager();
        EXPECT_EQ(Choose(manager, 2), c.expected);
        // The same pool again never repeats the template just used while it has another.
        if (c.easy.size() > 1) {
            EXPECT_NE(Choose(manager, 3), c.expected);
        }
        EXPECT_TRUE(log.errors().empty());
        // Removed at once, so the next case starts with no earlier manager alive.
        engine_.DestroyImmediate(&manager.gameObject());
    }
}

TEST_F(LevelDifficultyManagerTest, AnEmptyBossPoolPlaysAnOrdinaryLevelAndKeepsItForARetry) {
    settings_.bossLevels.clear();
    LogCapture log;
    LevelDifficultyManager& manager = Manager();
    for (int number = 1; number <= 7; ++number) {
        Choose(manager, number);
    }
    EXPECT_EQ(PoolOf(manager.levelDifficulty.currentBossLevelPrefab.name), "easy");
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("boss pool holds no level"), std::string::npos);
}

}  // namespace
}  // namespace Reachling
