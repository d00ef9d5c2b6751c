/*
 * Checks how a level set file turns into loaded levels and pools of level names, and how a bad
 * file is refused. Most tests work in a temporary asset folder with three copied levels: Load
 * writes the given text there as the set file and returns the loader's error, which is empty on
 * success. The first test reads the shipped assets instead and goes on to register the levels and
 * fill the level settings. Asset faults are static state, so they are cleared before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AssetFaults.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "game/levels/LevelSet.h"
#include "game/levels/LevelSettings.h"

namespace Reachling {
namespace {

namespace fs = std::filesystem;

class LevelSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side from deleting each other's
        // folders.
        assets_ = fs::temp_directory_path() /
                  ("reachling-levelset-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(assets_);
        fs::create_directories(assets_ / "levels");
        // Only these three levels exist in the folder, which is why a set that names
        // "level_09.json" below must fail.
        for (const char* level : {"tutorial.json", "level_01.json", "level_02.json"}) {
            fs::copy_file(fs::path(REACHLING_ASSETS_DIR) / "levels" / level,
                          assets_ / "levels" / level);
        }
        engine::AssetFaults::Clear();
    }
    void TearDown() override {
        fs::remove_all(assets_);
        engine::AssetFaults::Clear();
    }

    std::string Load(const std::string& text, LevelSet& set) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader reads it. Opening it also empties the file, so a test can call Load
        // repeatedly.
        std::ofstream(assets_ / "levels" / "level_set.json") << text;
        return LoadLevelSet(assets_.string(), set).error;
    }

    fs::path assets_;
};

TEST_F(LevelSetTest, TheShippedSetLoadsAndFillsTheLevelSettings) {
    LevelSet set;
    ASSERT_EQ(LoadLevelSet(REACHLING_ASSETS_DIR, set).error, "");
    engine::Engine engine;
    Settings::LevelSettings settings;
    // The settings hold references by name, and the loop below resolves them to show that no pool
    // names a level the library lacks.
    RegisterLevelSet(set, engine.Module<engine::TemplateLibrary>(), settings);
    EXPECT_EQ(settings.tutorialLevel.name, "level/tutorial");
    for (const auto* pool : {&settings.easyLevels, &settings.mediumLevels, &settings.hardLevels,
                             &settings.bossLevels}) {
        ASSERT_FALSE(pool->empty());
        for (const engine::TemplateRef& level : *pool) {
            EXPECT_NE(level.Resolve(), nullptr) << level.name;
        }
    }
}

TEST_F(LevelSetTest, ASetNamingTheSameFileInTwoPoolsLoadsItOnce) {
    LevelSet set;
    ASSERT_EQ(Load(R"({"tutorial": "tutorial.json", "pools": {"easy": ["level_01.json"],
                       "hard": ["level_01.json", "level_02.json"]}})",
                   set),
              "");
    // The tutorial, level_01 and level_02. The second mention of level_01 adds a name to the hard
    // pool but no fourth level.
    EXPECT_EQ(set.levels.size(), 3u);
    EXPECT_EQ(set.easy, (std::vector<std::string>{"level/level_01"}));
    EXPECT_EQ(set.hard, (std::vector<std::string>{"level/level_01", "level/level_02"}));
    EXPECT_TRUE(set.moderate.empty());
}

TEST_F(LevelSetTest, ABrokenSetIsRefusedWithItsFileAndPlace) {
    struct Case {
        const char* text;
        std::string error;
    };
    const std::string file = (assets_ / "levels" / "level_set.json").string();
    // The expected texts are fragments, so the wording around them may change. A file repeated
    // within one pool is refused, unlike the repeat across two pools above, and "medium" is
    // refused because the set file calls that pool "moderate".
    const std::vector<Case> cases = {
        {R"({"pools": {"easy": ["level_01.json"]}})", "tutorial"},
        {R"({"tutorial": "tutorial.json", "pools": {}})", "hold no level at all"},
        {R"({"tutorial": "tutorial.json", "pools": {"easy": ["../main.txt"]}})", "pools.easy[0]"},
        {R"({"tutorial": "tutorial.json", "pools": {"easy": ["level_01.json", "level_01.json"]}})",
         "\"level_01.json\" is already in this pool"},
        {R"({"tutorial": "tutorial.json", "pools": {"easy": ["level_09.json"]}})",
         file + ": pools.easy[0]: no level file \"level_09.json\""},
        {R"({"tutorial": "tutorial.json", "pools": {"medium": ["level_01.json"]}})", "medium"},
        {R"({"tutorial": "tutorial.json", "pools": {"easy": "level_01.json"}})", "pools.easy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new set for each case, so nothing an earlier case loaded can affect this one.
        LevelSet set;
        std::string error = Load(c.text, set);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // Searching backwards from position 0 can match only at the start, so the message has to
        // begin with the full path of the set file.
        EXPECT_EQ(error.rfind(file, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace Reachling
