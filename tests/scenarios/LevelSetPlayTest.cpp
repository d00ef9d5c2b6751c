/*
 * Has the bot play the levels named in level_set.json, one parameterised test per level, and
 * checks the reports of app::PlayLevelWithBot. The list is read while gtest registers its tests,
 * so the tests follow the data file. A separate test makes the bot miss and asks for a level that
 * doesn't exist, to show that the report does carry such failures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/LevelPlayCheck.h"
#include "engine/core/Settings.h"
#include "game/levels/LevelSet.h"

namespace {

namespace fs = std::filesystem;

// Every level the game can choose: the tutorial and each pool of the level set.
std::vector<std::string> LevelSetFiles() {
    Reachling::LevelSetFile set;
    std::vector<std::string> files;
    // This runs at registration, before any test could fail, so a set that doesn't load just gives
    // an empty list.
    if (!engine::LoadSettings(REACHLING_ASSETS_DIR "/levels/level_set.json", set)) {
        return files;
    }
    files.push_back(set.tutorial);
    for (const auto* pool :
         {&set.pools.easy, &set.pools.moderate, &set.pools.hard, &set.pools.boss}) {
        files.insert(files.end(), pool->begin(), pool->end());
    }
    return files;
}

class EveryLevelOfTheSet : public ::testing::TestWithParam<std::string> {};

// The level checker's proof that a level can be played: the bot completes it aiming for
// Perfect and aiming for Good, every landing rated as aimed and no failure on the way.
TEST_P(EveryLevelOfTheSet, TheBotCompletesItAimingPerfectAndAimingGood) {
    std::string work =
        (fs::temp_directory_path() / ("reachling-level-set-" + std::to_string(::getpid())))
            .string();
    std::string level = std::string(REACHLING_ASSETS_DIR "/levels/") + GetParam();
    for (const char* aim : {"perfect", "good"}) {
        app::LevelPlayReport report = app::PlayLevelWithBot(level, aim, REACHLING_ASSETS_DIR, work);
        // Expectations rather than assertions, so after a failure the second aim still runs and
        // the directory is still removed.
        EXPECT_TRUE(report.problem.empty()) << report.problem;
        EXPECT_TRUE(report.completed) << aim;
        EXPECT_FALSE(report.ratings.empty()) << aim;
    }
    fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(LevelSet, EveryLevelOfTheSet, ::testing::ValuesIn(LevelSetFiles()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             // gtest allows only letters, digits and underscores in these names
                             // and no duplicates: easy_01.json becomes easy_01, and two files with
                             // the same stem would clash.
                             return fs::path(param.param).stem().string();
                         });

TEST(LevelPlayCheck, ABotThatMissesIsReportedWithTheLevelAndTheFailure) {
    std::string work =
        (fs::temp_directory_path() / ("reachling-level-miss-" + std::to_string(::getpid())))
            .string();
    std::string level = REACHLING_ASSETS_DIR "/levels/easy_01.json";
    app::LevelPlayReport report =
        app::PlayLevelWithBot(level, "miss", REACHLING_ASSETS_DIR, work, 900);
    EXPECT_FALSE(report.completed);
    EXPECT_NE(report.problem.find(level), std::string::npos) << report.problem;
    EXPECT_NE(report.problem.find("failed it"), std::string::npos) << report.problem;
    // A level file that isn't there must come back as problem text carrying exit status 2.
    app::LevelPlayReport missing = app::PlayLevelWithBot(REACHLING_ASSETS_DIR "/levels/nope.json",
                                                         "perfect", REACHLING_ASSETS_DIR, work);
    EXPECT_NE(missing.problem.find("could not play it (exit 2"), std::string::npos)
        << missing.problem;
    fs::remove_all(work);
}

}  // namespace
