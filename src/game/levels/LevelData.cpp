/*
 * Turns level text into checked level data and builds the ground's closed outline. LoadLevelData
 * reads the file and hands its text to LoadLevelDataFromString, which fills a temporary record,
 * validates it and only then replaces the caller's record. The checks pass plain strings upward:
 * an empty string means no problem, and the first non-empty one names the place and ends the load.
 * Validate runs the numeric limits before the rules that compare points and steps, so the later
 * rules work on bounded values.
 */
#include "game/levels/LevelData.h"

#include <cstdio>

#include "engine/core/AssetFaults.h"
#include "engine/core/FileReader.h"

namespace Reachling {

// Copies the surface and appends two bottom corners, right one first, so the outline goes on round
// without crossing itself. With the surface (0, 0), (10, 2) and bottom -14 it adds (10, -14) and
// then (0, -14). The first point is not repeated at the end, and an empty surface gives an empty
// polygon.
std::vector<engine::Vector2> LevelData::GroundPolygon() const {
    std::vector<engine::Vector2> polygon = ground.surface;
    if (!polygon.empty()) {
        polygon.push_back({ground.surface.back().x, ground.bottom});
        polygon.push_back({ground.surface.front().x, ground.bottom});
    }
    return polygon;
}

namespace {

// Builds the place names used in errors: "steps" and 2 give "steps[2]".
std::string Index(const std::string& list, size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

// %g keeps six significant digits and drops trailing zeros, so a limit reads "10000" and not
// "10000.000000" as std::to_string would print it.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A value the game can compute with: far coordinates lose the precision the fall needs and
// overflow the camera's zoom.
std::string CheckRange(const std::string& place, double value, double min, double max) {
    // Both comparisons are false for NaN, so it falls through to the error. Testing for value <
    // min or value > max instead would let NaN pass.
    if (value >= min && value <= max) {
        return {};
    }
    return place + ": expected a value from " + Number(min) + " to " + Number(max) + ", got " +
           Number(value);
}

std::string CheckPoint(const std::string& place, engine::Vector2 p) {
    std::string problem = CheckRange(place + ".x", p.x, -kMaxLevelCoordinate, kMaxLevelCoordinate);
    return problem.empty()
               ? CheckRange(place + ".y", p.y, -kMaxLevelCoordinate, kMaxLevelCoordinate)
               : problem;
}

std::string CheckPoints(const std::string& place, const std::vector<engine::Vector2>& points,
                        size_t maxCount) {
    // The count is tested before the points, so an oversized list is refused without walking it.
    if (points.size() > maxCount) {
        return place + ": expected at most " +
               (maxCount == 1 ? std::string("one point") : std::to_string(maxCount) + " points") +
               ", got " + std::to_string(points.size());
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if (std::string problem = CheckPoint(Index(place, i), points[i]); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

// Every number of the level within what the game can play.
std::string CheckNumbers(const LevelData& level) {
    std::string problem = CheckPoint("startPoint", level.startPoint);
    // Keeps the first problem and ignores later ones. The argument is worked out before the call,
    // so checks after a failure still run but cannot replace its message.
    auto check = [&problem](std::string next) {
        if (problem.empty()) {
            problem = std::move(next);
        }
    };
    check(CheckPoints("ground.surface", level.ground.surface, kMaxSurfacePoints));
    check(CheckRange("ground.bottom", level.ground.bottom, -kMaxLevelCoordinate,
                     kMaxLevelCoordinate));
    if (level.steps.size() > kMaxSteps) {
        check("steps: expected at most " + std::to_string(kMaxSteps) + " steps, got " +
              std::to_string(level.steps.size()));
    }
    // The loop also stops on an earlier problem, so a list over the step limit is never walked.
    for (size_t i = 0; i < level.steps.size() && problem.empty(); ++i) {
        const StepData& step = level.steps[i];
        const TargetData& target = step.target;
        std::string where = Index("steps", i);
        check(CheckPoints(where + ".points", step.points, kMaxStepPoints));
        check(CheckPoint(where + ".target.position", target.position));
        // The movingTarget numbers are checked even when the target's `moving` is false, so unused
        // values must be in range too.
        check(CheckPoint(where + ".target.movingTarget.destination",
                         target.movingTarget.destination));
        check(CheckRange(where + ".target.movingTarget.speed", target.movingTarget.speed, 0.01,
                         1000));
        check(CheckRange(where + ".target.movingTarget.delay", target.movingTarget.delay, 0, 3600));
        // The list serves as an optional point: empty or one entry passes, two fail.
        check(CheckPoints(where + ".target.additionalCameraTarget", target.additionalCameraTarget,
                          1));
        check(CheckPoints(where + ".target.bossTargetPoints", target.bossTargetPoints,
                          kMaxStepPoints));
    }
    if (level.water.size() > kMaxSteps) {
        check("water: expected at most " + std::to_string(kMaxSteps) + " pools, got " +
              std::to_string(level.water.size()));
    }
    for (size_t i = 0; i < level.water.size() && problem.empty(); ++i) {
        const WaterData& pool = level.water[i];
        std::string where = Index("water", i);
        check(CheckRange(where + ".left", pool.left, -kMaxLevelCoordinate, kMaxLevelCoordinate));
        // The lower limit depends on this pool's left edge, making each pool at least 0.1 wide:
        // with left at 5, right must be 5.1 or more.
        check(CheckRange(where + ".right", pool.right, pool.left + 0.1, kMaxLevelCoordinate));
        check(CheckRange(where + ".surface", pool.surface, -kMaxLevelCoordinate,
                         kMaxLevelCoordinate));
        check(CheckRange(where + ".depth", pool.depth, 0.1, 100));
    }
    return problem;
}

// Returns the first broken rule, or an empty string for a playable level. The checks for missing
// steps and a surface of fewer than two points come first, as CheckNumbers sets only upper limits
// on those lists.
std::string Validate(const LevelData& level) {
    if (level.steps.empty()) {
        return "steps: a level needs at least one step";
    }
    const auto& surface = level.ground.surface;
    if (surface.size() < 2) {
        return "ground.surface: expected at least two points";
    }
    if (std::string problem = CheckNumbers(level); !problem.empty()) {
        return problem;
    }
    for (size_t i = 0; i < surface.size(); ++i) {
        // Equal x values pass, so the surface may hold a vertical wall; only a step back to the
        // left is refused.
        if (i > 0 && surface[i].x < surface[i - 1].x) {
            return "ground.surface[" + std::to_string(i) + "]: the surface must run left to right";
        }
        if (surface[i].y <= level.ground.bottom) {
            return "ground.surface[" + std::to_string(i) +
                   "]: the surface must lie above ground.bottom";
        }
    }
    for (size_t i = 0; i < level.steps.size(); ++i) {
        const StepData& step = level.steps[i];
        std::string where = "steps[" + std::to_string(i) + "]";
        if (step.points.empty()) {
            return where + ".points: a step needs at least one ground point";
        }
        // The boss moves between its waypoints, so it needs one to stand on.
        if (step.target.isBossTarget && step.target.bossTargetPoints.empty()) {
            return where + ".target.bossTargetPoints: a boss target needs at least one waypoint";
        }
        // A step may reveal only steps after itself: in a level of five steps, step 2 may name 3
        // or 4, but not 2 or 5. The casts to int lose nothing, because CheckNumbers has already
        // capped the step count.
        for (int revealed : step.target.targets) {
            if (revealed <= static_cast<int>(i) ||
                revealed >= static_cast<int>(level.steps.size())) {
                return where + ".target.targets: step " + std::to_string(revealed) +
                       " is not a later step of this level";
            }
        }
    }
    return {};
}

}  // namespace

engine::SettingsResult LoadLevelDataFromString(std::string_view text, LevelData& out,
                                               std::string source) {
    // Loading into a local leaves `out` untouched when parsing or validation fails, so the caller
    // keeps its earlier level.
    LevelData loaded;
    engine::SettingsResult result = engine::LoadSettingsFromString(text, loaded, source);
    if (!result) {
        return result;
    }
    if (std::string problem = Validate(loaded); !problem.empty()) {
        // Writing the error into the loader's result turns a successful parse into a failure for
        // the caller, with the source name in front of the place.
        result.error = source + ": " + problem;
        engine::AssetFaults::Report(result.error);
        return result;
    }
    out = std::move(loaded);
    return result;
}

engine::SettingsResult LoadLevelData(const std::string& path, LevelData& out) {
    std::string text;
    std::string error;
    if (!engine::FileReader::Read(path, engine::FileReader::kMaxDataBytes, text, error)) {
        engine::AssetFaults::Report(error);
        return {error};
    }
    // The path serves as the source name, so content errors begin with the file they came from.
    return LoadLevelDataFromString(text, out, path);
}

}  // namespace Reachling
