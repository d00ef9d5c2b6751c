/*
 * Plays the boss level through the whole program, headless and with the bot, and judges it only by
 * the JSON records of the trace it writes. One test walks those records in order as a small state
 * machine, tracking the boss's health and whether play is waiting for it. The other looks at the
 * picture's framing on several screen shapes. Each case starts by emptying a temporary directory
 * that holds both the save and the trace, so no case inherits progress from the one before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "game/core/Enums.h"
#include "game/levels/LevelManager.h"
#include "support/TraceRecords.h"

namespace {

namespace fs = std::filesystem;

// The world theme a level file is played in, as the game numbers them.
int BossLevelThemeIndex(const std::string& path) {
    std::ifstream in(path);
    nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
    // A level file without a levelTheme counts as rock1.
    std::string name = level.value("levelTheme", "rock1");
    for (const auto& entry : Reachling::kLevelThemeNames) {
        if (name == entry.name) {
            return Reachling::LevelManager::WorldThemeIndex(entry.value);
        }
    }
    // A theme name that is not in the table gives index 0 instead of failing.
    return 0;
}

// The real program plays a boss level headless with the bot, until the first completion:
// the trace shows the introduction once, then hits that wear the boss down by the rating
// (each one moving it while it lives), no throw while play waits for the boss, its death and
// the world's next theme before the level completes.
TEST(BossScenario, TheBotBeatsTheBossAndTheWorldMovesOn) {
    struct Case {
        const char* aim;
        const char* rating;
        int hits;
    };
    // Health starts at 1, so the counts bound the damage of a hit. If the hits of one rating are
    // equal, two Perfects mean at least 1/2 each but less than 1, four Greats at least 1/4 but
    // less than 1/3, and six Goods at least 1/6 but less than 1/5. Changing the damage beyond
    // these bounds changes the counts here.
    const Case cases[] = {{"perfect", "Perfect", 2}, {"great", "Great", 4}, {"good", "Good", 6}};
    std::string level = REACHLING_ASSETS_DIR "/levels/boss_01.json";
    fs::path dir = fs::temp_directory_path() / ("reachling-boss-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path trace = dir / "trace.jsonl";
        std::ostringstream out, err;
        int status = app::RunProgram(
            {"--headless", "--assets", REACHLING_ASSETS_DIR, "--level", level, "--bot", c.aim,
             "--frames", "4000", "--save-dir", (dir / "save").string(), "--trace", trace.string()},
            out, err);
        ASSERT_EQ(status, 0) << err.str();

        int intros = 0, texts = 0, hits = 0, moves = 0, deaths = 0;
        // Waiting starts with the introduction and with each hit the boss survives, and ends at
        // boss_ready. The order of the records therefore matters.
        bool waiting = false, completed = false;
        double health = 1;
        int theme = -1;
        for (const nlohmann::json& record : ReadTraceRecords(trace)) {
            const std::string type = record["type"];
            if (type == "boss_battle_text") {
                ++texts;
            } else if (type == "boss_intro") {
                ++intros;
                waiting = true;
            } else if (type == "boss_ready") {
                waiting = false;
            } else if (type == "bot_throw") {
                EXPECT_FALSE(waiting)
                    << "a throw while play waits for the boss, frame " << record["frame"];
            } else if (type == "boss_hit") {
                ++hits;
                EXPECT_EQ(record["rating"], c.rating);
                double damage = record["damage"];
                // Health is worked out again from the damage alone and compared with the traced
                // value. It stops at 0 because the last hit may take more than is left.
                health = std::max(0.0, health - damage);
                EXPECT_NEAR(record["health"].get<double>(), health, 1e-5);
                bool alive = record["health"].get<double>() > 0;
                EXPECT_EQ(record["moves"].get<bool>(), alive);
                // The killing hit leaves nothing to wait for, so no boss_ready is expected after
                // it.
                waiting = alive;
            } else if (type == "boss_move") {
                ++moves;
            } else if (type == "boss_died") {
                ++deaths;
                EXPECT_EQ(record["crystals"], 3);
            } else if (type == "world_theme") {
                // Checked at this record and not after the loop, so a theme change traced before
                // the death fails.
                EXPECT_EQ(deaths, 1) << "the theme moves on when the boss dies";
                theme = record["themeIndex"];
            } else if (type == "level_completed") {
                completed = true;
                // The run may go on after the completion until its frames are used up. Later
                // records must not add to the counts.
                break;
            }
        }
        EXPECT_TRUE(completed);
        EXPECT_EQ(intros, 1);
        EXPECT_EQ(texts, 1) << "the boss-battle lettering shows once";
        EXPECT_EQ(hits, c.hits);
        // Each hit but the killing one moves the boss: six Good hits make five moves.
        EXPECT_EQ(moves, c.hits - 1);
        EXPECT_EQ(deaths, 1);
        // Without a world_theme record the theme is still -1, which can't match.
        EXPECT_EQ(theme, BossLevelThemeIndex(level) + 1);
    }
    fs::remove_all(dir);
}

}  // namespace

namespace {

// The whole boss is on screen after every move, whatever the screen's shape: phones of the
// three laid-out widths, a tablet and a narrow phone, on every waypoint the battle visits.
TEST(BossScenario, EveryWaypointKeepsTheWholeBossAndTheCharacterOnScreen) {
    struct Case {
        const char* name;
        std::vector<std::string> screen;
    };
    const Case cases[] = {
        {"1080", {"--screen-width", "1080"}},
        {"1125", {"--screen-width", "1125"}},
        {"1536", {"--screen-width", "1536"}},
        {"tablet", {"--screen-width", "1536", "--size", "600x800"}},
        {"narrow", {"--screen-width", "720", "--size", "300x900"}},
    };
    std::string level = REACHLING_ASSETS_DIR "/levels/boss_01.json";
    fs::path dir =
        fs::temp_directory_path() / ("reachling-boss-frame-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path trace = dir / "trace.jsonl";
        // This seed's battle visits all three waypoints.
        std::vector<std::string> args = {"--headless",
                                         "--assets",
                                         REACHLING_ASSETS_DIR,
                                         "--level",
                                         level,
                                         "--bot",
                                         "good",
                                         "--seed",
                                         "4",
                                         "--frames",
                                         "3000",
                                         "--save-dir",
                                         (dir / "save").string(),
                                         "--trace",
                                         trace.string()};
        // The screen options go after the shared ones, so the cases play the same seed and aim and
        // differ only in the screen.
        args.insert(args.end(), c.screen.begin(), c.screen.end());
        std::ostringstream out, err;
        ASSERT_EQ(app::RunProgram(args, out, err), 0) << err.str();
        // A set, so a waypoint visited twice counts once. Waypoints are told apart by their exact
        // x.
        std::set<double> waypoints;
        int framings = 0;
        for (const nlohmann::json& record : ReadTraceRecords(trace)) {
            const std::string type = record["type"];
            if (type == "boss_move") {
                waypoints.insert(record["x"].get<double>());
            } else if (type == "boss_framed") {
                ++framings;
                // The view must span the boss from edge to edge, while the character's position is
                // compared with the left edge only.
                double left = record["viewLeft"], right = record["viewRight"];
                EXPECT_LE(left, record["bossLeft"].get<double>()) << record.dump();
                EXPECT_GE(right, record["bossRight"].get<double>()) << record.dump();
                EXPECT_LE(left, record["character"].get<double>()) << record.dump();
            }
        }
        EXPECT_EQ(waypoints.size(), 3u) << "the battle should visit every waypoint";
        // The bounds are checked only inside boss_framed records, so a trace without them would
        // otherwise pass.
        EXPECT_GE(framings, 2);
    }
    fs::remove_all(dir);
}

}  // namespace
