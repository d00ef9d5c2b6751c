#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "game/characters/CharacterCatalogue.h"

namespace {

namespace fs = std::filesystem;

struct PlayedRun {
    int status = 0;
    std::string error;
    std::vector<nlohmann::json> records;
};

// Plays a shipped level headless with a catalogue character and the bot.
PlayedRun PlayAs(const std::string& character, const std::string& level, const std::string& aim,
                 int frames) {
    fs::path dir = fs::temp_directory_path() /
                   ("reachling-character-" + std::to_string(::getpid()) + "-" + character);
    fs::create_directories(dir);
    fs::path trace = dir / "trace.jsonl";
    std::ostringstream out, err;
    PlayedRun run;
    run.status = app::RunProgram(
        {"--headless", "--level", (fs::path(REACHLING_ASSETS_DIR) / "levels" / level).string(),
         "--character", character, "--bot", aim, "--frames", std::to_string(frames), "--save-dir",
         (dir / "save").string(), "--trace", trace.string()},
        out, err);
    run.error = err.str();
    std::ifstream file(trace);
    for (std::string line; std::getline(file, line);) {
        run.records.push_back(nlohmann::json::parse(line));
    }
    fs::remove_all(dir);
    return run;
}

int Count(const PlayedRun& run, const std::string& type, const std::string& key = {},
          const std::string& value = {}) {
    int n = 0;
    for (const auto& record : run.records) {
        n += record["type"] == type && (key.empty() || record[key] == value) ? 1 : 0;
    }
    return n;
}

class EveryCharacter : public ::testing::TestWithParam<std::string> {};

// Each character plays the same motion as every other: the bot's perfect throws complete the
// level whatever the figure does at each moment.
TEST_P(EveryCharacter, CompletesALevelWithTheBot) {
    PlayedRun run = PlayAs(GetParam(), "level_02.json", "perfect", 1200);
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_GE(Count(run, "level_completed"), 1) << GetParam();
    EXPECT_EQ(Count(run, "log", "level", "error"), 0) << GetParam();
    EXPECT_GT(Count(run, "snake_hook", "hook", "OnMoveForwardStepComplete"), 0);
}

// A miss fails the level and the sandbox builds it again: the character is set up afresh and
// throws again.
TEST_P(EveryCharacter, ThrowsAgainAfterAMiss) {
    PlayedRun run = PlayAs(GetParam(), "level_02.json", "miss", 600);
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_GE(Count(run, "level_failed"), 1) << GetParam();
    EXPECT_GE(Count(run, "snake_hook", "hook", "OnDrop"), 2) << GetParam();
    EXPECT_EQ(Count(run, "log", "level", "error"), 0) << GetParam();
}

// On the tutorial a miss pulls the body back point by point for another throw at the same
// target: the retraction runs through every behaviour, ends in a reset, and the next throw
// starts from there.
TEST_P(EveryCharacter, IsPulledBackAfterATutorialMissAndThrowsAgain) {
    PlayedRun run = PlayAs(GetParam(), "tutorial.json", "miss", 900);
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_GE(Count(run, "snake_hook", "hook", "OnRetractStart"), 1) << GetParam();
    EXPECT_GE(Count(run, "snake_hook", "hook", "OnContinue"), 1) << GetParam();
    EXPECT_GE(Count(run, "snake_hook", "hook", "OnDrop"), 2) << GetParam();
    EXPECT_EQ(Count(run, "log", "level", "error"), 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryCharacter,
                         ::testing::ValuesIn(Reachling::CatalogueNames(REACHLING_ASSETS_DIR)),
                         [](const ::testing::TestParamInfo<std::string>& name) {
                             return name.param;
                         });

TEST(CharacterOption, AnUnknownCharacterIsOneLineNamingTheCatalogueAndExitTwo) {
    PlayedRun run = PlayAs("Nobody", "level_02.json", "perfect", 5);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.error.find("--character: no character named 'Nobody'"), std::string::npos)
        << run.error;
    EXPECT_NE(run.error.find("ClockTower"), std::string::npos) << run.error;
    EXPECT_EQ(std::count(run.error.begin(), run.error.end(), '\n'), 1) << run.error;
}

}  // namespace
