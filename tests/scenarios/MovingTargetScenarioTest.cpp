#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "support/TraceRecords.h"

namespace {

namespace fs = std::filesystem;

// A pit between x = 11 and x = 20 with a target moving over it, from 13 to 16 and back, fast
// enough to turn a few times while the bot rises.
constexpr const char* kMovingLevel = R"({
    "name": "Moving",
    "levelTheme": "ice",
    "startPoint": [0.0, 0.5],
    "ground": {
        "surface": [[-10, 0.5], [3, 0.5], [3, -0.75], [11, -0.75], [11, -4.5], [20, -4.5],
                    [20, -0.75], [22.5, -0.75], [22.5, -2], [36, -2]],
        "bottom": -24
    },
    "steps": [
        {"points": [[3, 0.5], [3, -0.75]], "target": {"position": [7.5, -0.75]}},
        {"points": [[11, -0.75]],
         "target": {"position": [13, -0.75], "moving": true,
                    "movingTarget": {"speed": 6, "delay": 0.1, "destination": [16, -0.75]}}},
        {"points": [[20, -0.75], [22.5, -0.75], [22.5, -2]], "target": {"position": [25, -2]}}
    ]
})";

// The real program plays the level with the bot until the first completion. The moving target
// shuttles between its place and its destination only while it is the one thrown at, holds
// where it is at the release, is judged there, and stays there once landed on.
TEST(MovingTargetScenario, TheTargetShuttlesHoldsAtTheReleaseAndIsJudgedWhereItHeld) {
    struct Case {
        const char* aim;
        const char* rating;
        // Where the head comes to rest from the held target's centre, and how close.
        double offset;
        double tolerance;
    };
    // Medium zones: perfect 0.4 wide, great 0.45 and good 0.6 on each side.
    const Case cases[] = {{"perfect", "Perfect", 0, 0.2},
                          {"great", "Great", -0.425, 0.225},
                          {"good", "Good", -0.95, 0.3}};
    fs::path dir = fs::temp_directory_path() / ("reachling-moving-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path level = dir / "moving.json";
        std::ofstream(level) << kMovingLevel;
        fs::path trace = dir / "trace.jsonl";
        std::ostringstream out, err;
        int status =
            app::RunProgram({"--headless", "--assets", REACHLING_ASSETS_DIR, "--level",
                             level.string(), "--bot", c.aim, "--frames", "1500", "--save-dir",
                             (dir / "save").string(), "--trace", trace.string()},
                            out, err);
        ASSERT_EQ(status, 0) << err.str();

        std::vector<double> legEnds;
        double held = 0;
        int holds = 0;
        bool judged = false, completed = false, landedOn = false;
        for (const nlohmann::json& record : ReadTraceRecords(trace)) {
            const std::string type = record["type"];
            if (type == "target_move") {
                EXPECT_EQ(record["target"], 1) << "only the moving target moves";
                EXPECT_FALSE(landedOn) << "it moved again after it was landed on";
                EXPECT_EQ(holds, 0) << "it moved again between the release and the landing";
                legEnds.push_back(record["to"].get<double>());
            } else if (type == "target_hold") {
                ++holds;
                held = record["x"].get<double>();
                EXPECT_GE(held, 13 - 1e-3);
                EXPECT_LE(held, 16 + 1e-3);
            } else if (type == "judgement" && record["target"] == 1 && !judged) {
                judged = true;
                EXPECT_EQ(record["rating"], c.rating);
                EXPECT_NEAR(record["head"][0].get<double>() - held, c.offset, c.tolerance);
                landedOn = true;
            } else if (type == "level_completed") {
                completed = true;
                break;
            }
        }
        EXPECT_TRUE(completed);
        EXPECT_EQ(holds, 1) << "it holds once, at the one release aimed at it";
        ASSERT_GE(legEnds.size(), 2u) << "it should turn at least once while the bot rises";
        for (size_t i = 0; i < legEnds.size(); ++i) {
            EXPECT_NEAR(legEnds[i], i % 2 == 0 ? 16 : 13, 1e-3)
                << "leg " << i << " runs out to the destination and back home in turn";
        }
    }
    fs::remove_all(dir);
}

}  // namespace
