#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Settings.h"
#include "engine/tween/Ease.h"
#include "game/core/Enums.h"

namespace Reachling {

// A level file, as level designers write it. Positions are in the level's own space; the
// level set-up places the level and lifts its points.
struct MovingTargetData {
    float speed = 10;
    float delay = 0;
    engine::Ease ease = engine::Ease::Linear;
    engine::Vector2 destination;

    template <class V>
    void VisitFields(V& v) {
        v("speed", speed);
        v("delay", delay);
        v("ease", ease);
        v("destination", destination);
    }
};

struct TargetData {
    engine::Vector2 position;
    TargetSize size = TargetSize::Medium;
    bool moving = false;
    MovingTargetData movingTarget;
    // A special target brings the targets of these steps into view...
    bool specialTarget = false;
    std::vector<int> targets;
    // ...and keeps this point in view while it is current.
    std::vector<engine::Vector2> additionalCameraTarget;
    bool isBossTarget = false;
    std::vector<engine::Vector2> bossTargetPoints;

    template <class V>
    void VisitFields(V& v) {
        v("position", position);
        v("size", size);
        v("moving", moving);
        v("movingTarget", movingTarget);
        v("specialTarget", specialTarget);
        v("targets", targets);
        v("additionalCameraTarget", additionalCameraTarget);
        v("isBossTarget", isBossTarget);
        v("bossTargetPoints", bossTargetPoints);
    }
};

struct StepData {
    std::string name;
    // The ground corners the fallen body lies along on the way to the target, left to right.
    std::vector<engine::Vector2> points;
    TargetData target;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("points", points);
        v("target", target);
    }
};

// The visible ground: its top outline from left to right, closed down to `bottom`.
struct GroundData {
    std::vector<engine::Vector2> surface;
    float bottom = -14;

    template <class V>
    void VisitFields(V& v) {
        v("surface", surface);
        v("bottom", bottom);
    }
};

// A pool of water between `left` and `right` whose surface lies at `surface`, `depth` deep.
struct WaterData {
    float left = 0;
    float right = 1;
    float surface = 0;
    float depth = 1.5f;

    template <class V>
    void VisitFields(V& v) {
        v("left", left);
        v("right", right);
        v("surface", surface);
        v("depth", depth);
    }
};

struct LevelData {
    std::string name;
    bool enableCameraVerticalTracking = false;
    LevelTheme levelTheme = LevelTheme::rock1;
    engine::Vector2 startPoint;
    GroundData ground;
    std::vector<StepData> steps;
    std::vector<WaterData> water;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("enableCameraVerticalTracking", enableCameraVerticalTracking);
        v("levelTheme", levelTheme);
        v("startPoint", startPoint);
        v("ground", ground);
        v("steps", steps);
        v("water", water);
    }

    // The ground as a closed polygon: the surface, then down to the bottom and back.
    std::vector<engine::Vector2> GroundPolygon() const;
};

// How large a level may be: enough for any level a player finishes, small enough that
// building and checking it stays quick.
inline constexpr size_t kMaxSurfacePoints = 1000;
inline constexpr size_t kMaxSteps = 200;
inline constexpr size_t kMaxStepPoints = 100;
inline constexpr double kMaxLevelCoordinate = 10000;

// Reads a level file. The error names the file, the place in the file and what is wrong:
// the settings loader's errors for the format, and these for the content: no steps, a step
// without points, a surface that does not run left to right, a revealed step that does not
// exist, a boss target without waypoints, water narrower than nothing or too deep, a coordinate or
// a moving target's speed or delay out of range, more points or steps than the limits above. A file
// is no larger than engine::FileReader::kMaxDataBytes.
engine::SettingsResult LoadLevelData(const std::string& path, LevelData& out);
engine::SettingsResult LoadLevelDataFromString(std::string_view text, LevelData& out,
                                               std::string source);

}  // namespace Reachling
