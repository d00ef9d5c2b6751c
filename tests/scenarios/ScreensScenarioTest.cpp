/*
 * Plays the whole game headless with a bot and checks, from the trace and the saved progress, what
 * follows a failed and a completed level. Each table row becomes one run: PlayWithScreens prepares
 * a fresh save folder, calls app::RunProgram, reads the JSON lines back and deletes the folder, so
 * rows share no state. The tests then pick records by type with ScreensRecordsOfType. The first
 * table covers when a game over continues or restarts, the second when the reward is multiplied
 * and how much reaches the save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSandboxLevelFile = REACHLING_ASSETS_DIR "/levels/easy_01.json";

struct ScreensRun {
    std::vector<nlohmann::json> records;
    nlohmann::json mainSave;  // "main.txt" as the run left it
};

// Plays the game headless from the third level (a saved level index of 2, so a miss fails)
// with the bot and the given extra options; returns the trace and the saved progress.
ScreensRun PlayWithScreens(const std::vector<std::string>& extra, int frames,
                           const std::string& name) {
    fs::path dir = fs::temp_directory_path() /
                   ("reachling-screens-scenario-" + std::to_string(::getpid()) + "-" + name);
    // Process ids are reused, so a run that died earlier may have left a folder of this name
    // behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path trace = dir / "trace.jsonl";
    fs::create_directories(dir / "save");
    // The temporary stream closes at the end of the statement, so the save is on disk before the
    // program starts.
    std::ofstream(dir / "save" / "main.txt") << R"({"currentLevel": 2})";
    std::vector<std::string> args = {
        "--headless", "--frames",    std::to_string(frames), "--save-dir", (dir / "save").string(),
        "--trace",    trace.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a ScreensRun.
    EXPECT_EQ(app::RunProgram(args, out, err), 0) << err.str();
    ScreensRun run;
    std::ifstream file(trace);
    for (std::string line; std::getline(file, line);) {
        run.records.push_back(nlohmann::json::parse(line));
    }
    std::ifstream save(dir / "save" / "main.txt");
    if (save) {
        // Without exceptions malformed text becomes a discarded value; a missing file leaves null.
        // Both fail the caller's is_object check.
        run.mainSave = nlohmann::json::parse(save, nullptr, false);
    }
    fs::remove_all(dir);
    return run;
}

std::vector<nlohmann::json> ScreensRecordsOfType(const ScreensRun& run, const std::string& type) {
    std::vector<nlohmann::json> found;
    for (const auto& record : run.records) {
        if (record["type"] == type) {
            found.push_back(record);
        }
    }
    return found;
}

TEST(ScreensScenarioTest, BotContinuesAfterWatchingAndRestartsWithout) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool continued;
    };
    const Case cases[] = {
        {"watch", {"--bot", "miss", "--bot-ads", "watch"}, true},
        {"plain", {"--bot", "miss"}, false},
        {"skip", {"--bot", "miss", "--bot-ads", "skip"}, false},
        {"failing", {"--bot", "miss", "--bot-ads", "watch", "--ads", "fail"}, false},
        {"unavailable", {"--bot", "miss", "--bot-ads", "watch", "--ads", "unavailable"}, false},
        // The level sandbox runs the same game over and continue.
        {"sandbox watch",
         {"--level", kSandboxLevelFile, "--bot", "miss", "--bot-ads", "watch"},
         true},
        {"sandbox plain", {"--level", kSandboxLevelFile, "--bot", "miss"}, false},
    };
    for (const Case& c : cases) {
        ScreensRun run = PlayWithScreens(c.options, 1200, c.name);
        EXPECT_FALSE(ScreensRecordsOfType(run, "level_failed").empty()) << c.name;
        // Comparing the two booleans checks both ways: a missing continue fails the watch rows, an
        // unexpected one fails the others.
        EXPECT_EQ(!ScreensRecordsOfType(run, "continued").empty(), c.continued) << c.name;
        // Without a continue the game over always leads on: the level is built again.
        if (!c.continued) {
            EXPECT_FALSE(ScreensRecordsOfType(run, "restart_requested").empty()) << c.name;
            // One start for the first attempt and one for the rebuilt level.
            EXPECT_GE(ScreensRecordsOfType(run, "level_started").size(), 2u) << c.name;
        }
    }
}

TEST(ScreensScenarioTest, RewardIsPaidOnceAndSaved) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool multiplied;
    };
    const Case cases[] = {
        {"plain", {"--bot", "perfect"}, false},
        {"watched", {"--bot", "perfect", "--bot-ads", "watch"}, true},
        {"skipped", {"--bot", "perfect", "--bot-ads", "skip"}, false},
        {"unavailable", {"--bot", "perfect", "--bot-ads", "watch", "--ads", "unavailable"}, false},
    };
    for (const Case& c : cases) {
        ScreensRun run = PlayWithScreens(c.options, 1250, c.name);
        std::vector<nlohmann::json> rewards = ScreensRecordsOfType(run, "screen");
        int reward = -1;
        int multiplier = 0;
        for (const auto& screen : rewards) {
            // Reward records without an amount are skipped; if several carry one, the last counts.
            if (screen["name"] == "reward" && screen.contains("reward")) {
                reward = screen["reward"];
                multiplier = screen["multiplier"];
            }
        }
        ASSERT_GT(reward, 0) << c.name << ": the reward screen opened with the level's crystal";
        // The heading 1.2 s after the completion, the reward screen 2.5 s after it.
        std::vector<nlohmann::json> completed = ScreensRecordsOfType(run, "level_completed");
        ASSERT_FALSE(completed.empty()) << c.name;
        double at = completed[0]["time"];
        for (const auto& screen : rewards) {
            if (screen["name"] == "level_complete") {
                // For a completion at 10.00 s the heading must come between 11.18 s and 11.22 s.
                EXPECT_NEAR(double(screen["time"]) - at, 1.2, 0.02) << c.name;
            } else if (screen["name"] == "reward" && screen.contains("reward")) {
                EXPECT_NEAR(double(screen["time"]) - at, 2.5, 0.02) << c.name;
            }
        }
        std::vector<nlohmann::json> paid = ScreensRecordsOfType(run, "reward_paid");
        ASSERT_EQ(paid.size(), 1u) << c.name;
        // A reward of 10 with a multiplier of 3 pays 30 when the ads were watched, else 10.
        int amount = c.multiplied ? reward * multiplier : reward;
        EXPECT_EQ(paid[0]["amount"], amount) << c.name;
        EXPECT_EQ(paid[0]["watchedAds"], c.multiplied) << c.name;
        ASSERT_TRUE(run.mainSave.is_object()) << c.name;
        // The prepared save held only the level index, so the balance must equal this one payment;
        // the default of -1 makes a missing entry fail.
        EXPECT_EQ(run.mainSave.value("collectibles", -1), amount) << c.name;
    }
}

}  // namespace
