/*
 * Plays level files through the whole program, headless and with the bot, and checks the trace it
 * leaves. The helpers run one level, load its records into memory and delete the run's directory,
 * so each run starts without a save. The tests then reduce the records to ratings, counts or a
 * short sequence of events. They cover completion, the rating each aim lands, the order of events
 * in an attempt, the bot's reach and the level names reported.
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

// The process id keeps test programs running side by side apart. Within one process the path is
// the same on each call, so the runs share it and must follow one another.
fs::path ScenarioDirectory() {
    return fs::temp_directory_path() / ("reachling-scenario-" + std::to_string(::getpid()));
}

// Runs the program headless on a level file with the bot and returns the trace's records.
std::vector<nlohmann::json> PlayLevelFile(const fs::path& level, const std::string& aim,
                                          int frames) {
    fs::path dir = ScenarioDirectory();
    fs::create_directories(dir);
    fs::path trace = dir / (level.stem().string() + "-" + aim + ".jsonl");
    std::ostringstream out, err;
    int status = app::RunProgram(
        {"--headless", "--level", level.string(), "--bot", aim, "--frames", std::to_string(frames),
         "--save-dir", (dir / "save").string(), "--trace", trace.string()},
        out, err);
    // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void. After a
    // failure the caller still gets whatever records were written.
    EXPECT_EQ(status, 0) << err.str();
    std::vector<nlohmann::json> records;
    std::ifstream file(trace);
    for (std::string line; std::getline(file, line);) {
        records.push_back(nlohmann::json::parse(line));
    }
    // This takes the save, the trace and anything else under the directory, including a level file
    // a test wrote there. The records are already in memory.
    fs::remove_all(dir);
    return records;
}

// The same for a shipped level.
std::vector<nlohmann::json> PlayLevel(const std::string& level, const std::string& aim,
                                      int frames) {
    return PlayLevelFile(fs::path(REACHLING_ASSETS_DIR) / "levels" / level, aim, frames);
}

std::vector<std::string> Ratings(const std::vector<nlohmann::json>& records) {
    std::vector<std::string> ratings;
    for (const auto& record : records) {
        if (record["type"] == "judgement") {
            ratings.push_back(record["rating"]);
        }
    }
    return ratings;
}

int Count(const std::vector<nlohmann::json>& records, const std::string& type) {
    int n = 0;
    for (const auto& record : records) {
        n += record["type"] == type ? 1 : 0;
    }
    return n;
}

class EveryLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLevel, BotAimingForPerfectCompletesItWithPerfectsOnly) {
    auto records = PlayLevel(GetParam(), "perfect", 3000);
    std::vector<std::string> ratings = Ratings(records);
    // The loop below would pass on an empty list, so a run without a judgement has to fail here.
    ASSERT_FALSE(ratings.empty());
    for (const std::string& rating : ratings) {
        EXPECT_EQ(rating, "Perfect");
    }
    EXPECT_GE(Count(records, "level_completed"), 1);
    EXPECT_EQ(Count(records, "level_failed"), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel,
                         ::testing::Values("tutorial.json", "level_01.json", "level_02.json",
                                           "level_03.json", "level_04.json", "level_05.json",
                                           "level_06.json"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension is dropped: level_01.json becomes level_01.
                             return fs::path(param.param).stem().string();
                         });

TEST(BotScenario, EachAimLandsItsRatingAndAMissFailsTheLevel) {
    struct Case {
        const char* aim;
        const char* rating;
    };
    const Case cases[] = {{"great", "Great"}, {"good", "Good"}, {"miss", "Fail"}};
    for (const Case& c : cases) {
        auto records = PlayLevel("level_03.json", c.aim, 900);
        std::vector<std::string> ratings = Ratings(records);
        ASSERT_FALSE(ratings.empty()) << c.aim;
        for (const std::string& rating : ratings) {
            EXPECT_EQ(rating, c.rating) << c.aim;
        }
        // Only a miss has to end in a failure. For great and good the ratings alone are checked,
        // not whether the level completes in 900 frames.
        if (std::string(c.aim) == "miss") {
            EXPECT_GE(Count(records, "level_failed"), 1);
        }
    }
}

TEST(BotScenario, TraceCarriesTheAttemptInOrder) {
    auto records = PlayLevel("tutorial.json", "perfect", 400);
    std::vector<std::string> sequence;
    for (const auto& record : records) {
        std::string type = record["type"];
        // Only these three hooks are kept. Any other hook in the trace would shift the fixed
        // opening compared below.
        if (type == "snake_hook" && (record["hook"] == "OnExtend" || record["hook"] == "OnDrop" ||
                                     record["hook"] == "OnGroundHit")) {
            sequence.push_back(record["hook"]);
        } else if (type == "judgement" || type == "score" || type == "snake_arrived" ||
                   type == "level_completed") {
            sequence.push_back(type);
        }
        // Stopping at the first completion makes it the last entry, so the check on back() fails
        // if the level was not completed within the frames.
        if (type == "level_completed") {
            break;
        }
    }
    // Must stop the test when it fails, as the comparison below reads five entries from the start.
    ASSERT_GE(sequence.size(), 5u);
    EXPECT_EQ(
        std::vector<std::string>(sequence.begin(), sequence.begin() + 5),
        (std::vector<std::string>{"OnExtend", "OnDrop", "OnGroundHit", "judgement", "score"}));
    EXPECT_EQ(sequence.back(), "level_completed");
}

// The head starts above the base, so a body reaches further than the rise alone; a target
// just beyond the rise's own length is still within reach.
TEST(BotScenario, BotReachesATargetBeyondTheRiseLength) {
    const std::pair<float, const char*> cases[] = {{19.5f, "within"}, {20.45f, "beyond"}};
    for (const auto& [x, label] : cases) {
        SCOPED_TRACE(label);
        // The level file lies inside the directory that PlayLevelFile removes, so each pass
        // creates the folder and the file again.
        fs::path dir = ScenarioDirectory() / "levels";
        fs::create_directories(dir);
        fs::path file = dir / (std::string("far_") + label + ".json");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the program reads it. The second case writes the position [20.45, 0].
        std::ofstream(file) << R"({"name": "Far", "startPoint": [0, 0],
            "ground": {"surface": [[-10, 0], [40, 0]]},
            "steps": [{"points": [[1, 0]], "target": {"position": [)"
                            << x << R"(, 0]}}]})";
        auto records = PlayLevelFile(file, "perfect", 600);
        std::vector<std::string> ratings = Ratings(records);
        ASSERT_FALSE(ratings.empty());
        // Only the first throw, made from the start point, tells whether the target is in reach.
        EXPECT_EQ(ratings.front(), "Perfect");
    }
}

// The analytics name of a level is its number in the order of play: the tutorial first.
TEST(BotScenario, LevelStartedNamesTheLevelByItsPlaceInPlay) {
    const std::pair<const char*, const char*> cases[] = {
        {"tutorial.json", "level_1"}, {"level_01.json", "level_2"}, {"level_05.json", "level_6"}};
    for (const auto& [level, name] : cases) {
        SCOPED_TRACE(level);
        auto records = PlayLevel(level, "perfect", 30);
        int started = 0;
        for (const auto& record : records) {
            if (record["type"] == "level_started") {
                EXPECT_EQ(record["level"], name);
                ++started;
            }
        }
        // The name is compared only when a record turns up, so this also catches a run that
        // reports no start, or more than one.
        EXPECT_EQ(started, 1);
    }
}

}  // namespace
