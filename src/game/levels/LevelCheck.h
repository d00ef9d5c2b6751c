#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Settings.h"
#include "game/levels/LevelData.h"

namespace Reachling {

// What a level is checked against.
struct LevelCheckLimits {
    // The longest body (SnakeSettings.maxLength).
    float maxLength = 20;
    // Room a throw keeps beyond the target's centre, so that its far zones stay in reach.
    float reachMargin = 3;
    // A shorter path leaves the player no time to let go before the head passes the target.
    float minPathLength = 2;
    // Half the medium target's width: the ground under a target must be flat that far out.
    float targetHalfWidth = 1.15f;
    // How far a moving target's base reaches below its top: the ground keeps clear of it.
    float movingBaseDepth = 1.63f;
    // How fast the head rises (SnakeSettings.extendSpeed): a moving target must be slower.
    float extendSpeed = 10;
    // Where the boss's feet are from its waypoint (its ground corners): the ground must be
    // flat between them and the left one clear of the step's last corner. Both 0: not checked.
    float bossFootLeft = 0;
    float bossFootRight = 0;
    // Every level but the tutorial must make the body both drop over a ledge (the two-stage
    // bend) and lie along level or rising ground (the single bend).
    bool requireBothBends = true;
    // Whether a path longer than the reach or shorter than minPathLength is a problem: a rule
    // for the shipped levels' design, where the other checks decide whether a level can be
    // played at all.
    bool checkPathLengths = true;

    float reachLimit() const { return maxLength - reachMargin; }
};

// The outcome of checking one level.
struct LevelCheckReport {
    std::string source;
    // One line each, naming the level and the place in it.
    std::vector<std::string> problems;
    // Per step: how far along the ground the target's centre lies from the stand; negative when
    // the body never lies over it.
    std::vector<float> pathLengths;
    // Between consecutive corners: drops of more than 0.05, and level or rising stretches.
    int drops = 0;
    int levelStretches = 0;

    bool ok() const { return problems.empty(); }
    // One line: the steps, their path lengths and the bends used.
    std::string Summary(const LevelCheckLimits& limits) const;
};

// Where the character stands before `step` of a perfectly played level: the start point, or
// the previous target's centre.
engine::Vector2 StandBeforeStep(const LevelData& level, size_t step);

// The places a character may stand before `step`: the start point, the previous target's centre,
// or, after a moving target, every place along its way (TargetPlaces).
std::vector<engine::Vector2> StandsBeforeStep(const LevelData& level, size_t step);

// Where a target may be when it is thrown at: its place, or for a moving target even steps
// from its place to its destination, both ends included.
std::vector<engine::Vector2> TargetPlaces(const TargetData& target);

// The points the fallen body lies along in `step`, from `stand` on: the step's own corners and
// those of up to three later steps, then the target itself (at `targetAt`, by default its
// place) unless it is a special or boss target.
std::vector<engine::Vector2> BodyPath(const LevelData& level, size_t step, engine::Vector2 stand);
std::vector<engine::Vector2> BodyPath(const LevelData& level, size_t step, engine::Vector2 stand,
                                      engine::Vector2 targetAt);

// How long a body standing on `stand` must be for its head to come to rest on the centre of
// the step's target; negative when the body never lies over that centre.
float PathLengthToTarget(const LevelData& level, size_t step, engine::Vector2 stand);

// Checks that every step can be played: its points lie on the ground from left to right, the
// body lies over the target's centre within reach, and the level uses both bends.
LevelCheckReport CheckLevel(const LevelData& level, std::string source,
                            const LevelCheckLimits& limits);

// Loads a level file and checks it; a load error is then the report's only problem. A file
// named tutorial.json may keep to flat ground: it need not use both bends.
LevelCheckReport CheckLevelFile(const std::string& path, const LevelCheckLimits& limits);

// Loads a level to play it: a level that loads but fails the checks above that decide whether
// it can be played at all (points and targets on the ground, the body over every target, with
// the target width under `assetsDir`) is refused with its first problem. Path lengths and
// bends are left to the level checker tool. The error is reported to engine::AssetFaults.
engine::SettingsResult LoadPlayableLevel(const std::string& path, const std::string& assetsDir,
                                         LevelData& out);

// The limits LoadPlayableLevel checks against, from the files under `assetsDir`: loading many
// levels, read them once and pass them to the overload below.
engine::SettingsResult LoadPlayLimits(const std::string& assetsDir, LevelCheckLimits& limits);
engine::SettingsResult LoadPlayableLevel(const std::string& path, const LevelCheckLimits& limits,
                                         LevelData& out);
// The checks of LoadPlayableLevel on a level already loaded from `path`.
engine::SettingsResult CheckPlayableLevel(LevelData level, const std::string& path,
                                          const LevelCheckLimits& limits, LevelData& out);

// The level files in `folder`: tutorial.json, then every other .json file by name but the
// level set (level_set.json), which lists them.
std::vector<std::string> LevelFilesIn(const std::string& folder);

// Takes maxLength and extendSpeed from characters/snake_settings.json, the medium target's width
// from targets/targets.json, the moving target's base from targets/target_markers.json and the
// boss's feet from world/boss.json under `assetsDir`; a limit
// whose file is missing stays as it is.
engine::SettingsResult LoadLevelCheckLimits(const std::string& assetsDir, LevelCheckLimits& limits);

}  // namespace Reachling
