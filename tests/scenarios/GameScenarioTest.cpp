/*
 * Runs the whole game through app::RunProgram and judges it from outside, by its exit status,
 * error text, trace records and saved files. A test first puts any save or input files it needs
 * into its own directory, then runs the program, then filters the trace by record type, relying on
 * file order. Later runs in a test can resume what an earlier one saved there. One test forks, so
 * that the game can be killed without ending the test runner.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game itself, headless, on a save directory of its own; read through its trace.
class GameScenarioTest : public ::testing::Test {
protected:
    // The process id and test name keep test processes that run side by side apart. A leftover
    // directory from a reused process id is wiped first; creating save() then creates dir_ on the
    // way.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("reachling-game-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(save());
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path save() const { return dir_ / "save"; }
    fs::path tracePath() const { return dir_ / "trace.jsonl"; }

    int Run(std::vector<std::string> args, std::string* err = nullptr) {
        args.insert(args.end(),
                    {"--headless", "--save-dir", save().string(), "--trace", tracePath().string()});
        std::ostringstream out, errors;
        int status = app::RunProgram(args, out, errors);
        if (err) {
            *err = errors.str();
        }
        return status;
    }

    // Reads the trace afresh on each call and keeps file order; an empty type selects every
    // record. A trace that was never written gives an empty vector, while a broken line throws and
    // fails the test.
    std::vector<json> Records(const std::string& type = "") const {
        std::vector<json> records;
        std::ifstream file(tracePath());
        for (std::string line; std::getline(file, line);) {
            json record = json::parse(line);
            if (type.empty() || record["type"] == type) {
                records.push_back(std::move(record));
            }
        }
        return records;
    }

    json Saved(const std::string& file) const {
        std::ifstream in(save() / file);
        return json::parse(in);
    }

    fs::path dir_;
};

TEST_F(GameScenarioTest, AFreshSaveLoadsTheGameSceneAndBuildsTheTutorialBehindTheFade) {
    ASSERT_EQ(Run({"--frames", "200"}), 0);
    std::vector<json> scenes = Records("scene_loaded");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "Loading");
    EXPECT_EQ(scenes[1]["name"], "Game");
    // The game scene waits for the saved progress and one second more.
    EXPECT_GE(scenes[1]["time"].get<double>(), 1.0);

    std::vector<json> choices = Records("level_choice");
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices[0]["pool"], "tutorial");
    EXPECT_EQ(Records("level_started")[0]["level"], "level_1");

    // The first fade waits 0.5 s and takes 0.5 s, 60 steps of the tweens, the first of them
    // in the frame that loads the scene; play starts only when it ends.
    std::vector<json> fades = Records("blackout");
    ASSERT_EQ(fades.size(), 2u);
    EXPECT_EQ(fades[0]["phase"], "start");
    EXPECT_EQ(fades[1]["phase"], "end");
    // Both ends count among the 60 steps: a scene loaded at frame 63 ends its fade at 122, a
    // difference of 59.
    EXPECT_EQ(fades[1]["frame"].get<int>() - scenes[1]["frame"].get<int>(), 59);
    bool playing = false;
    for (const json& record : Records()) {
        // States up to and including the loading frame are skipped. After that, playing holds the
        // latest state when the end record is reached, so a Play written even one record too early
        // fails.
        if (record["type"] == "game_state" && record["frame"] > scenes[1]["frame"]) {
            playing = record["state"] == "Play";
        }
        if (record["type"] == "blackout" && record["phase"] == "end") {
            EXPECT_FALSE(playing) << "play started before the fade ended";
        }
    }
    // Without this the loop above would also pass for a game that never starts to play.
    EXPECT_EQ(Records("game_state").back()["state"], "Play");

    int appStarted = 0;
    for (const json& event : Records("analytics")) {
        appStarted += event["event"] == "AppStarted" ? 1 : 0;
    }
    EXPECT_EQ(appStarted, 1);
}

TEST_F(GameScenarioTest, ASavedLevelIndexResumesOnThatLevel) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // run. The index counts from 0: 4 resumes on level_5.
    std::ofstream(save() / "main.txt") << R"({"currentLevel": 4, "currentTheme": 0})";
    // The game opens in the store; the bot plays on from it.
    ASSERT_EQ(Run({"--frames", "250", "--bot", "perfect"}), 0);
    std::vector<json> screens = Records("screen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens[0]["name"], "store");
    std::vector<json> started = Records("level_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["level"], "level_5");
    EXPECT_GT(started[0]["frame"], screens[0]["frame"]);
    EXPECT_EQ(Records("level_choice")[0]["pool"], "easy");
}

TEST_F(GameScenarioTest, TheBotPlaysLevelAfterLevelThroughFailuresAndTheSaveFollows) {
    // Long enough for a boss battle, its introduction and a retried boss level among them.
    ASSERT_EQ(Run({"--bot", "mixed", "--seed", "3", "--seconds", "300"}), 0);
    int completed = static_cast<int>(Records("level_completed").size());
    EXPECT_GE(completed, 8);
    EXPECT_GE(Records("level_failed").size(), 1u);
    // Level numbers 7, 14, ... and only they come from the boss pool.
    std::string pool;
    int bosses = 0;
    for (const json& record : Records()) {
        if (record["type"] == "level_choice") {
            pool = record["pool"];
        } else if (record["type"] == "level_started") {
            // Skips the six characters of "level_": level_14 gives 14, and 14 % 7 == 0 demands the
            // boss pool.
            int number = std::stoi(record["level"].get<std::string>().substr(6));
            // A start chosen as "again" names no pool to compare: level_7 started that way would
            // set false against true.
            if (pool != "again") {
                EXPECT_EQ(pool == "boss", number % 7 == 0) << record.dump();
            }
            bosses += pool == "boss" ? 1 : 0;
        }
    }
    EXPECT_GE(bosses, 1);
    // Every level whose reward was collected moved the saved index on before the next one was
    // set up (the run may end between a completion and its reward).
    int collected = 0;
    for (const json& screen : Records("screen")) {
        // A reward record without an open field counts as open, so only the closing of the screen
        // is counted.
        collected += screen["name"] == "reward" && screen.value("open", true) == false ? 1 : 0;
    }
    EXPECT_GE(collected, completed - 1);
    json main = Saved("main.txt");
    // The run began without a save, at index 0, so eight rewards collected must leave index 8.
    EXPECT_EQ(main["currentLevel"], collected);
}

TEST_F(GameScenarioTest, InputDuringTheFadeIsIgnoredAndAHeldKeyMustBePressedAgain) {
    // The game scene loads at frame 63 and its fade ends at frame 122.
    std::ofstream(dir_ / "input.txt") << "@80 key down up\n@140 key up up\n@150 key down up\n"
                                         "@160 key up up\n";
    ASSERT_EQ(Run({"--frames", "200", "--input", (dir_ / "input.txt").string()}), 0);
    int fadeEnd = 0;
    for (const json& fade : Records("blackout")) {
        if (fade["phase"] == "end") {
            fadeEnd = fade["frame"];
        }
    }
    // The script only proves something if the fade ends while the first press is still held,
    // between frames 80 and 140.
    ASSERT_GT(fadeEnd, 80);
    ASSERT_LT(fadeEnd, 140);
    std::vector<int> extends;
    for (const json& hook : Records("snake_hook")) {
        if (hook["hook"] == "OnExtend") {
            extends.push_back(hook["frame"]);
        }
    }
    // One extend in all, from the press at 150: the key held across the fade's end must not count
    // as a press when play starts.
    ASSERT_EQ(extends.size(), 1u);
    EXPECT_GE(extends[0], 150);
}

TEST_F(GameScenarioTest, CorruptSavesAreMovedAsideWithAWarningAndTheGameStartsFresh) {
    std::ofstream(save() / "main.txt") << "{\"currentLevel\": 9,";
    std::ofstream(save() / "difficulty.txt") << "[1, 2";
    ASSERT_EQ(Run({"--frames", "80"}), 0);
    EXPECT_TRUE(fs::exists(save() / "main.txt.corrupt-1"));
    EXPECT_TRUE(fs::exists(save() / "difficulty.txt.corrupt-1"));
    int warnings = 0;
    for (const json& log : Records("log")) {
        if (log["level"] == "warning" &&
            log["message"].get<std::string>().find("is corrupt") != std::string::npos) {
            ++warnings;
        }
        EXPECT_NE(log["level"], "error") << log.dump();
    }
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(Records("level_choice")[0]["pool"], "tutorial");
}

TEST_F(GameScenarioTest, ASaveDirectoryThatCannotBeWrittenStopsBeforeAnythingIsDrawn) {
    // A regular file as the parent makes creating the directory fail even for root, which
    // permission bits would not.
    std::ofstream(dir_ / "file") << "x";
    std::ostringstream out, errors;
    int status = app::RunProgram(
        {"--headless", "--frames", "10", "--save-dir", (dir_ / "file" / "saves").string()}, out,
        errors);
    EXPECT_EQ(status, 2);
    std::string line = errors.str();
    EXPECT_EQ(line.rfind("reachling: can't create the save directory", 0), 0u) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
}

TEST_F(GameScenarioTest, KilledAtAnyLevelSetUpTheGameResumesWhereTheSaveSays) {
    for (int killAt : {2, 5, 9}) {
        SCOPED_TRACE("killed at set-up " + std::to_string(killAt));
        // Progress from the round before would shift which level a given set-up builds.
        fs::remove_all(save());
        fs::create_directories(save());
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int setUps = 0;
            // The sink holds setUps by reference, so the child must leave this block only by the
            // signal or _exit. SIGKILL can't be handled, so nothing is flushed or saved on the way
            // out and only what was already written remains.
            engine::Log::AddSink(
                [&setUps, killAt](engine::LogLevel, std::string_view message, std::string_view) {
                    if (message == "Initialized level" && ++setUps == killAt) {
                        ::raise(SIGKILL);
                    }
                });
            std::ostringstream out, err;
            app::RunProgram({"--headless", "--bot", "perfect", "--seconds", "600", "--save-dir",
                             save().string()},
                            out, err);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that ends its run without reaching the set-up exits normally and fails here.
        ASSERT_TRUE(WIFSIGNALED(status));
        json main = Saved("main.txt");
        // Set-up k builds the level with index k - 1: every completed level was saved.
        EXPECT_EQ(main["currentLevel"], killAt - 1);
        // Killed at set-up 5, the save holds index 4 and this run starts level_5. The child was
        // given no trace path, so the records below come from Run alone.
        ASSERT_EQ(Run({"--frames", "250", "--bot", "perfect"}), 0);
        std::vector<json> started = Records("level_started");
        ASSERT_FALSE(started.empty());
        EXPECT_EQ(started[0]["level"], "level_" + std::to_string(killAt));
    }
}

TEST_F(GameScenarioTest, ResetProgressDeletesOnlyTheGamesSaveFiles) {
    for (const char* file : {"main.txt", "difficulty.txt", "snakes.txt", "backgrounds.txt"}) {
        std::ofstream(save() / file) << "{}";
    }
    std::ofstream(save() / "notes.txt") << "mine";
    // Named and filled like the game's own saves, so a reset that went by extension or content
    // would fail the test.
    std::ofstream(save() / "sandbox.txt") << "{}";
    std::ostringstream out, err;
    ASSERT_EQ(app::RunProgram({"--reset-progress", "--save-dir", save().string(), "--trace",
                               tracePath().string()},
                              out, err),
              0)
        << err.str();
    EXPECT_FALSE(fs::exists(save() / "main.txt"));
    EXPECT_FALSE(fs::exists(save() / "difficulty.txt"));
    EXPECT_FALSE(fs::exists(save() / "snakes.txt"));
    EXPECT_FALSE(fs::exists(save() / "backgrounds.txt"));
    EXPECT_TRUE(fs::exists(save() / "notes.txt"));
    EXPECT_TRUE(fs::exists(save() / "sandbox.txt"));
    std::vector<json> resets = Records("progress_reset");
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0]["files"].size(), 4u);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
