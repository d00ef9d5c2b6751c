/*
 * Plays one level by running the whole program in-process, then judges the run from the trace file
 * it left behind. The trace is read line by line into failures, ratings and completion, and the
 * first check that doesn't hold becomes the report's one-line problem.
 */
#include "app/LevelPlayCheck.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Program.h"

namespace app {

namespace fs = std::filesystem;

LevelPlayReport PlayLevelWithBot(const std::string& levelPath, const std::string& aim,
                                 const std::string& assetsDir, const std::string& workDir,
                                 int frames) {
    LevelPlayReport report;
    report.level = levelPath;
    report.aim = aim;
    // Level "level_07.json" with aim "great" gets "play-level_07-great". Clearing the folder first
    // keeps a leftover trace or save out of this run.
    fs::path dir = fs::path(workDir) / ("play-" + fs::path(levelPath).stem().string() + "-" + aim);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path trace = dir / "trace.jsonl";
    std::ostringstream out, err;
    int status = RunProgram(
        {"--headless", "--assets", assetsDir, "--level", levelPath, "--bot", aim, "--frames",
         std::to_string(frames), "--save-dir", (dir / "save").string(), "--trace", trace.string()},
        out, err);
    std::ifstream file(trace);
    for (std::string line; std::getline(file, line);) {
        // With exceptions off, a line that isn't valid JSON comes back discarded and is skipped.
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded() || !record.contains("type")) {
            continue;
        }
        const std::string type = record["type"].get<std::string>();
        // The sandbox replays a completed level, so reading stops here; later records belong to
        // another round.
        if (type == "level_completed") {
            report.completed = true;
            break;
        }
        if (type == "level_failed") {
            ++report.failures;
        } else if (type == "judgement" && record.contains("rating")) {
            report.ratings.push_back(record["rating"].get<std::string>());
        }
    }
    // Some platforms refuse to delete a file that is still open.
    file.close();
    fs::remove_all(dir);

    // Ratings in the trace start with a capital: "great" becomes "Great". The arithmetic needs a
    // lower-case first letter.
    std::string wanted = aim;
    if (!wanted.empty()) {
        wanted[0] = static_cast<char>(wanted[0] - 'a' + 'A');
    }
    std::string place = levelPath + ": the bot aiming " + aim;
    // Failures are checked before completion, so a level completed after a failed attempt still
    // counts as a problem.
    if (status != 0) {
        std::string message = err.str();
        if (!message.empty() && message.back() == '\n') {
            message.pop_back();
        }
        report.problem =
            place + " could not play it (exit " + std::to_string(status) + ": " + message + ")";
    } else if (report.failures > 0) {
        report.problem = place + " failed it " + std::to_string(report.failures) + " time(s)";
    } else if (!report.completed) {
        report.problem = place + " did not complete it in " + std::to_string(frames) + " frames";
    } else {
        for (size_t i = 0; i < report.ratings.size(); ++i) {
            if (report.ratings[i] != wanted) {
                report.problem =
                    place + " landed " + report.ratings[i] + " on throw " + std::to_string(i + 1);
                break;
            }
        }
    }
    return report;
}

}  // namespace app
