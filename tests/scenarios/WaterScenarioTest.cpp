#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/Program.h"

namespace {

namespace fs = std::filesystem;

// One target, then a pool the overshooting head slides into.
constexpr const char* kPoolLevel = R"({
    "name": "Pool", "levelTheme": "ice", "startPoint": [0, 0.5],
    "ground": {"surface": [[-10, 0.5], [3, 0.5], [3, -1], [8, -1], [8, -3], [14, -3],
                           [14, -1], [30, -1]], "bottom": -24},
    "steps": [{"points": [[3, 0.5], [3, -1]], "target": {"position": [5.5, -1]}}],
    "water": [{"left": 8, "right": 14, "surface": -1.05, "depth": 1.9}]
})";

int WaterRecordCount(const std::vector<nlohmann::json>& records, const std::string& type,
                     const std::string& key = "", const std::string& value = "") {
    int n = 0;
    for (const auto& record : records) {
        if (record["type"] == type && (key.empty() || record[key] == value)) {
            ++n;
        }
    }
    return n;
}

// Throws too long for the target: one lays the head in the water while it falls, which ends
// the attempt there; one brings it to rest on the brim, where the landing is judged as any
// other. Either way the throw fails once: one miss, one failure.
TEST(WaterScenario, AnOvershootIntoWaterEndsTheAttemptOnce) {
    struct Case {
        int releaseFrame;
        int gameOvers;
        int judgements;
    };
    const Case cases[] = {{125, 1, 0}, {135, 0, 1}, {145, 1, 0}};
    fs::path dir = fs::temp_directory_path() / ("reachling-water-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "pool.json") << kPoolLevel;
    for (const Case& c : cases) {
        std::ofstream(dir / "long.txt") << "@60 key down up\n@" << c.releaseFrame << " key up up\n";
        fs::path trace = dir / "trace.jsonl";
        fs::remove_all(dir / "save");
        std::ostringstream out, err;
        int status =
            app::RunProgram({"--headless", "--level", (dir / "pool.json").string(), "--input",
                             (dir / "long.txt").string(), "--frames", "380", "--save-dir",
                             (dir / "save").string(), "--trace", trace.string()},
                            out, err);
        ASSERT_EQ(status, 0) << err.str();
        std::vector<nlohmann::json> records;
        std::ifstream file(trace);
        for (std::string line; std::getline(file, line);) {
            records.push_back(nlohmann::json::parse(line));
        }
        SCOPED_TRACE("released at frame " + std::to_string(c.releaseFrame));
        EXPECT_EQ(WaterRecordCount(records, "log", "message", "Game Over!"), c.gameOvers);
        EXPECT_EQ(WaterRecordCount(records, "judgement"), c.judgements);
        EXPECT_EQ(WaterRecordCount(records, "snake_event", "event", "OnTargetMissed"), 1);
        EXPECT_EQ(WaterRecordCount(records, "level_failed"), 1);
    }
    fs::remove_all(dir);
}

}  // namespace
