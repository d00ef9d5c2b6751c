/*
 * Proves that a level can be played by laying the body out as a polyline over the ground corners
 * and measuring along it to each target. CheckLevel walks the steps in order, tests corners,
 * targets and boss waypoints against the ground surface, then uses BodyPath and FindLanding for
 * the lengths, gathering every finding in one LevelCheckReport. The limits come in from outside,
 * read from the asset settings by LoadLevelCheckLimits or relaxed for play by LoadPlayLimits. The
 * loading functions wrap this: a level reaches the caller's `out` once its file has loaded and its
 * report holds no problems.
 */
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelSet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/AssetFaults.h"
#include "game/character/SnakeSettings.h"
#include "game/levels/BossLook.h"
#include "game/targets/TargetLook.h"
#include "game/targets/TargetSections.h"

namespace Reachling {

using engine::Vector2;

namespace {

// How far off the ground a point may be and still count as lying on it.
constexpr float kOnGround = 0.01f;
// Closer points than this are the same corner.
constexpr float kSamePoint = 1e-4f;
// A drop deeper than this gives the two-stage bend.
constexpr float kDrop = 0.05f;
// A moving target is proven reachable at this many even steps along its way, and at both ends.
constexpr int kMovingTargetSamples = 8;

// Two decimals can hide a narrow miss: a length of 17.004 against a limit of 17 is a problem, yet
// both print as 17.00.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// %g drops trailing zeros, so a point reads much as it does in a level file: (3, -0.5) rather than
// (3.00, -0.50).
std::string Point(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

std::string StepPlace(size_t step) {
    return "steps[" + std::to_string(step) + "]";
}

// The point of segment a-b nearest to p.
Vector2 Nearest(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float lengthSquared = ab.LengthSquared();
    // The clamp keeps the result between the ends: for a = (0, 0), b = (4, 0) and p = (6, 1), t is
    // 1.5 before the clamp and the answer is b. Two equal ends have no direction to project on, so
    // t stays 0 and a is returned instead of dividing by zero.
    float t =
        lengthSquared > 0 ? std::clamp(Vector2::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Vector2::Lerp(a, b, t);
}

// Declared ahead because CheckBossRoom calls both with arguments that do not depend on its
// template parameter, so the compiler looks the names up where the template is written, not where
// it is used.
bool OnGround(Vector2 p, const std::vector<Vector2>& surface);
bool FlatUnder(Vector2 target, float halfWidth, const std::vector<Vector2>& surface);

// Every waypoint leaves the boss room to stand: flat ground under its feet, its left foot past
// the corner the body comes down last.
template <class Problem>
void CheckBossRoom(const StepData& step, const std::string& place,
                   const std::vector<Vector2>& surface, const LevelCheckLimits& limits,
                   Problem& problem) {
    if (limits.bossFootLeft == 0 && limits.bossFootRight == 0) {
        return;
    }
    // Without corners there is nothing to stand clear of, and the far negative value lets any
    // waypoint pass. Otherwise the last point stands for all of them, which relies on the step's
    // points running from left to right, as CheckLevel tests separately.
    float lastCorner = step.points.empty() ? -1e9f : step.points.back().x;
    for (size_t k = 0; k < step.target.bossTargetPoints.size(); ++k) {
        Vector2 w = step.target.bossTargetPoints[k];
        std::string where = place + ".target.bossTargetPoints[" + std::to_string(k) + "]";
        // FlatUnder takes one half width for both sides, so the foot farther out decides. Feet at
        // -0.8 and 1.2 give 1.2, and the ground must then be flat 1.2 to the left as well.
        float half = std::max(-limits.bossFootLeft, limits.bossFootRight);
        // Touching the corner already counts as reaching over it. With the left foot at -0.8 and
        // the corner at x = 9.5, a waypoint at x = 10 puts the foot at 9.2 and is reported. The
        // flatness test is skipped then, so a waypoint yields at most one problem.
        if (w.x + limits.bossFootLeft <= lastCorner) {
            problem(where, "the boss standing at " + Point(w) + " reaches back over the corner " +
                               Number(lastCorner) + " the body comes down");
        } else if (!OnGround(w, surface) || !FlatUnder(w, half, surface)) {
            problem(where, "the ground is not flat within " + Number(half) +
                               " of the boss's waypoint " + Point(w));
        }
    }
}

bool OnGround(Vector2 p, const std::vector<Vector2>& surface) {
    for (size_t i = 1; i < surface.size(); ++i) {
        if (Vector2::Distance(p, Nearest(p, surface[i - 1], surface[i])) <= kOnGround) {
            return true;
        }
    }
    return false;
}

// Whether the ground runs at the target's height all the way under its zones.
bool FlatUnder(Vector2 target, float halfWidth, const std::vector<Vector2>& surface) {
    // Clips each ground segment to the span under the target and compares the heights at both
    // clipped ends; a segment is straight, so its inside cannot stray further than its ends. No
    // segment under the span means true, which is why callers ask OnGround first.
    float left = target.x - halfWidth;
    float right = target.x + halfWidth;
    for (size_t i = 1; i < surface.size(); ++i) {
        Vector2 a = surface[i - 1];
        Vector2 b = surface[i];
        // Segments that merely touch the edge of the span are left out. For a target at x = 5 with
        // half width 1, a ledge at exactly x = 6 is allowed, while one at 5.9 is not.
        if (b.x <= left || a.x >= right) {
            continue;
        }
        // This has to come before the interpolation below, which divides by the segment's width.
        if (b.x - a.x <= kSamePoint) {
            return false;  // a ledge under the target
        }
        for (float x : {std::max(a.x, left), std::min(b.x, right)}) {
            float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            if (std::fabs(y - target.y) > kOnGround) {
                return false;
            }
        }
    }
    return true;
}

// The body path as far as the segment that holds the target's centre: its index in `path`
// (the segment runs from there to the next point) and the length up to the centre.
struct Landing {
    size_t segment = 0;
    float length = -1;
};

// Adds up whole segments until one passes within kOnGround of the centre, then adds the part up to
// the nearest point; the first such segment wins. For the path (0, 0), (3, 0), (3, -2), (6, -2)
// and the centre (5, -2) the result is segment 2 and length 3 + 2 + 2 = 7. When none comes close,
// the default Landing is returned: its length of -1 is the sign of a miss and its segment means
// nothing.
Landing FindLanding(const std::vector<Vector2>& path, Vector2 centre) {
    float along = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        Vector2 onSegment = Nearest(centre, path[i - 1], path[i]);
        if (Vector2::Distance(onSegment, centre) <= kOnGround) {
            return {i - 1, along + Vector2::Distance(path[i - 1], onSegment)};
        }
        along += Vector2::Distance(path[i - 1], path[i]);
    }
    return {};
}

// Decides whether BodyPath ends on the target itself. For a special target the level's corners
// alone have to lead the body over the centre.
bool IsOrdinary(const TargetData& target) {
    return !target.specialTarget && !target.isBossTarget;
}

// A moving target rides level with its start, clear of the ground all along its way, and no
// faster than the body rises, or a throw could never catch it moving away.
template <class Problem>
void CheckMovingTarget(const TargetData& target, const std::string& place,
                       const std::vector<Vector2>& surface, const LevelCheckLimits& limits,
                       Problem& problem) {
    Vector2 from = target.position;
    Vector2 to = target.movingTarget.destination;
    if (std::fabs(to.y - from.y) > kOnGround) {
        problem(place + ".movingTarget.destination",
                Point(to) + " is not level with the target at " + Point(from) +
                    ": the body lies along the ground's corners, so the target moves sideways");
        // The checks below take the target's height from its start alone, so they would mean
        // nothing for a sloping way.
        return;
    }
    if (std::fabs(to.x - from.x) <= kSamePoint) {
        problem(place + ".movingTarget.destination",
                Point(to) + " is where the target starts: it would never move");
        return;
    }
    // The way is widened by half the target on both sides. Moving from x = 4 to x = 8 with a half
    // width of 1.15 sweeps 2.85 to 9.15; at height 2 and a base depth of 1.63, ground above 0.37
    // by more than kOnGround is in the way.
    float left = std::min(from.x, to.x) - limits.targetHalfWidth;
    float right = std::max(from.x, to.x) + limits.targetHalfWidth;
    float floor = from.y - limits.movingBaseDepth;
    for (size_t i = 1; i < surface.size(); ++i) {
        Vector2 a = surface[i - 1];
        Vector2 b = surface[i];
        // Unlike in FlatUnder, a segment that just touches the edge still counts, so a wall
        // standing exactly at the end of the way is measured too.
        if (b.x < left || a.x > right) {
            continue;
        }
        // The highest ground of this stretch within the target's way.
        float top = -1e9f;
        for (float x : {std::max(a.x, left), std::min(b.x, right)}) {
            // A vertical wall has no height to interpolate at a given x and would divide by zero,
            // so its higher end counts.
            float y = b.x - a.x <= kSamePoint ? std::max(a.y, b.y)
                                              : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            top = std::max(top, y);
        }
        if (top > floor + kOnGround) {
            problem(place + ".movingTarget",
                    "the ground at " + Number(top) + " meets the target's base on its way from " +
                        Number(from.x) + " to " + Number(to.x) + " (its base reaches down to " +
                        Number(floor) + ")");
            return;
        }
    }
    // Equal speed is a problem too, since the head would not gain on the target. The rule goes
    // with the path length rules: limits from LoadPlayLimits leave it out, so a level is not
    // refused for play over it.
    if (limits.checkPathLengths && target.movingTarget.speed >= limits.extendSpeed) {
        problem(place + ".movingTarget.speed", Number(target.movingTarget.speed) +
                                                   " is not slower than the body rises (" +
                                                   Number(limits.extendSpeed) + ")");
    }
}

}  // namespace

// A boss step shows as 0.00 and a step whose body misses the target as -1.00, the values
// CheckLevel stores for them.
std::string LevelCheckReport::Summary(const LevelCheckLimits& limits) const {
    std::string line = source + ": " + std::to_string(pathLengths.size()) + " steps, path lengths";
    for (float length : pathLengths) {
        line += " " + Number(length);
    }
    line += " (reach " + Number(limits.reachLimit()) + "), bends: " + std::to_string(drops) +
            " two-stage, " + std::to_string(levelStretches) + " single";
    return line;
}

// `step` may equal the number of steps, giving the stand after the last one; anything larger reads
// past the end.
Vector2 StandBeforeStep(const LevelData& level, size_t step) {
    return step == 0 ? level.startPoint : level.steps[step - 1].target.position;
}

std::vector<Vector2> StandsBeforeStep(const LevelData& level, size_t step) {
    return step == 0 ? std::vector<Vector2>{level.startPoint}
                     : TargetPlaces(level.steps[step - 1].target);
}

std::vector<Vector2> BodyPath(const LevelData& level, size_t step, Vector2 stand) {
    return BodyPath(level, step, stand, level.steps[step].target.position);
}

std::vector<Vector2> BodyPath(const LevelData& level, size_t step, Vector2 stand,
                              Vector2 targetAt) {
    // `step` must be an existing step, as its target is read below. The stand comes first, so
    // lengths measured along the path start at the character.
    std::vector<Vector2> path{stand};
    // The body is laid over the corners of the current step and the three after it.
    size_t end = std::min(step + 4, level.steps.size());
    // The end is cut off at the last step: in a level of 10 steps, step 8 takes the corners of
    // steps 8 and 9.
    for (size_t i = step; i < end; ++i) {
        path.insert(path.end(), level.steps[i].points.begin(), level.steps[i].points.end());
    }
    // Ending on the target guarantees that FindLanding finds an ordinary target, at the latest on
    // the final segment. If the ground corners pass over it earlier, that earlier place gives the
    // length. A miss is therefore possible for special targets, whose centre is not added.
    if (IsOrdinary(level.steps[step].target)) {
        path.push_back(targetAt);
    }
    return path;
}

std::vector<Vector2> TargetPlaces(const TargetData& target) {
    if (!target.moving) {
        return {target.position};
    }
    std::vector<Vector2> places;
    for (int k = 0; k <= kMovingTargetSamples; ++k) {
        // The cast keeps this from being an integer division, which would give 0 for every k but
        // the last. From x = 4 to x = 8 the nine places are 4, 4.5, 5 and so on up to 8.
        float t = static_cast<float>(k) / kMovingTargetSamples;
        places.push_back(Vector2::Lerp(target.position, target.movingTarget.destination, t));
    }
    return places;
}

float PathLengthToTarget(const LevelData& level, size_t step, Vector2 stand) {
    return FindLanding(BodyPath(level, step, stand), level.steps[step].target.position).length;
}

LevelCheckReport CheckLevel(const LevelData& level, std::string source,
                            const LevelCheckLimits& limits) {
    LevelCheckReport report;
    // `source` is empty after the move, so the messages are built from report.source, which has to
    // be set before the first problem is added.
    report.source = std::move(source);
    auto problem = [&](const std::string& place, const std::string& what) {
        report.problems.push_back(report.source + ": " + place + ": " + what);
    };
    const std::vector<Vector2>& surface = level.ground.surface;

    if (!OnGround(level.startPoint, surface)) {
        problem("startPoint", Point(level.startPoint) + " is not on the ground surface");
    }
    for (size_t i = 0; i < level.steps.size(); ++i) {
        const StepData& step = level.steps[i];
        const TargetData& target = step.target;
        Vector2 stand = StandBeforeStep(level, i);
        std::vector<Vector2> stands = StandsBeforeStep(level, i);
        // After a moving target the character stands wherever it held; the rightmost stand
        // comes first in the ground's order.
        Vector2 previous = *std::max_element(stands.begin(), stands.end(),
                                             [](Vector2 a, Vector2 b) { return a.x < b.x; });
        for (size_t j = 0; j < step.points.size(); ++j) {
            Vector2 p = step.points[j];
            std::string place = StepPlace(i) + ".points[" + std::to_string(j) + "]";
            const char* before = j == 0 ? "where the character stands" : "the point before it";
            if (!OnGround(p, surface)) {
                problem(place, Point(p) + " is not on the ground surface");
            }
            // Equal x is allowed as long as the points differ, because a ledge has two corners
            // above each other: (3, -2) may follow (3, 0). A point that fails still becomes
            // `previous`, so each one is judged against its direct neighbour.
            if (Vector2::Distance(p, previous) <= kSamePoint) {
                problem(place, Point(p) + " repeats " + before);
            } else if (p.x < previous.x - kSamePoint) {
                problem(place, Point(p) + " lies left of " + before + " " + Point(previous));
            }
            previous = p;
        }

        // Moving targets leave the ground and the boss target carries the boss: only a target
        // that stays put sits on the ground.
        if (!target.moving && !target.isBossTarget) {
            if (!OnGround(target.position, surface)) {
                problem(StepPlace(i) + ".target.position",
                        Point(target.position) + " is not on the ground surface");
            } else if (!FlatUnder(target.position, limits.targetHalfWidth, surface)) {
                problem(StepPlace(i) + ".target.position",
                        "the ground under the target is not flat within " +
                            Number(limits.targetHalfWidth) + " of its centre " +
                            Point(target.position));
            }
        }
        if (target.moving && (i == 0 || i + 1 == level.steps.size())) {
            // The extra life waits on the first target, the flag and the crystal on the last.
            problem(StepPlace(i) + ".target.moving",
                    "the first and the last target stay put; only a target between them moves");
        } else if (target.moving) {
            CheckMovingTarget(target, StepPlace(i) + ".target", surface, limits, problem);
        }
        if (target.isBossTarget) {
            CheckBossRoom(step, StepPlace(i), surface, limits, problem);
            // The boss carries its own target and corners: there is no landing to check here.
            report.pathLengths.push_back(0);
            continue;
        }

        std::vector<Vector2> path = BodyPath(level, i, stand);
        // The reported length and the bends are taken from the usual stand to the target's
        // starting place. The loops below try the other combinations and can add a problem, but do
        // not change these figures.
        Landing landing = FindLanding(path, target.position);
        report.pathLengths.push_back(landing.length);
        // Every stand the character may throw from, against every place the target may be in.
        bool reachable = true;
        // Between two moving targets this makes 9 stands times 9 places, 81 paths. The first
        // failure ends both loops, so a step reports one path problem instead of dozens of near
        // copies.
        for (size_t s = 0; s < stands.size() && reachable; ++s) {
            for (Vector2 place : TargetPlaces(target)) {
                std::string where;
                if (target.moving) {
                    where += " with the target at " + Point(place);
                }
                if (stands.size() > 1) {
                    where += " from the stand " + Point(stands[s]);
                }
                float length = FindLanding(BodyPath(level, i, stands[s], place), place).length;
                // The miss is tested first and whatever checkPathLengths says: its -1 would
                // otherwise pass for a path that is merely too short, or for none at all when
                // lengths are not checked.
                if (length < 0) {
                    problem(StepPlace(i), "the fallen body never lies over the target's centre " +
                                              Point(place) + where);
                } else if (limits.checkPathLengths && length > limits.reachLimit()) {
                    problem(StepPlace(i), "the path to the target is " + Number(length) +
                                              " long, past the reach of " +
                                              Number(limits.reachLimit()) + " (maxLength " +
                                              Number(limits.maxLength) + " less a margin of " +
                                              Number(limits.reachMargin) + ")" + where);
                } else if (limits.checkPathLengths && length < limits.minPathLength) {
                    problem(StepPlace(i), "the path to the target is " + Number(length) +
                                              " long, shorter than " +
                                              Number(limits.minPathLength) + where);
                } else {
                    continue;
                }
                reachable = false;
                break;
            }
        }
        if (landing.length < 0) {
            continue;
        }
        // Counts stretches up to the landing and ends the last one at the target, so corners
        // beyond it, which belong to later steps, do not count here. In the path (0, 0), (3, 0),
        // (3, -2) with the target at (5, -2) this finds one drop and two level stretches.
        // Stretches of no length count as neither.
        for (size_t k = 0; k <= landing.segment; ++k) {
            Vector2 from = path[k];
            Vector2 to = k < landing.segment ? path[k + 1] : target.position;
            if (from.y - to.y > kDrop) {
                ++report.drops;
            } else if (Vector2::Distance(from, to) > kSamePoint) {
                ++report.levelStretches;
            }
        }
    }
    // The counts cover the whole level, so one step with a drop and one with a level stretch are
    // enough.
    if (limits.requireBothBends && report.drops == 0) {
        problem("steps", "the body never drops more than " + Number(kDrop) +
                             " between corners (no two-stage bend)");
    }
    if (limits.requireBothBends && report.levelStretches == 0) {
        problem("steps", "the body never lies along level or rising ground (no single bend)");
    }
    return report;
}

namespace {

LevelCheckReport CheckLoadedLevel(const LevelData& level, const std::string& path,
                                  const LevelCheckLimits& limits) {
    // The limits are copied so that the exception for one level does not carry over to the next
    // one checked with the same limits. A path without a slash also works: npos + 1 wraps to 0 and
    // the whole path is taken as the name.
    LevelCheckLimits fileLimits = limits;
    // The tutorial keeps to flat ground.
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name == "tutorial.json") {
        fileLimits.requireBothBends = false;
    }
    return CheckLevel(level, path, fileLimits);
}

}  // namespace

LevelCheckReport CheckLevelFile(const std::string& path, const LevelCheckLimits& limits) {
    LevelData level;
    engine::SettingsResult loaded = LoadLevelData(path, level);
    if (!loaded) {
        LevelCheckReport report;
        report.source = path;
        report.problems.push_back(loaded.error);
        return report;
    }
    return CheckLoadedLevel(level, path, limits);
}

engine::SettingsResult LoadPlayLimits(const std::string& assetsDir, LevelCheckLimits& limits) {
    if (engine::SettingsResult loaded = LoadLevelCheckLimits(assetsDir, limits); !loaded) {
        return loaded;
    }
    // Loading leaves both switches as the caller set them, so they are turned off here. On a load
    // error they are not touched, and limits read before the error stay changed.
    limits.checkPathLengths = false;
    limits.requireBothBends = false;
    return {};
}

engine::SettingsResult LoadPlayableLevel(const std::string& path, const std::string& assetsDir,
                                         LevelData& out) {
    LevelData level;
    // The level is read before the limits, so if both are faulty the level's error is the one
    // returned. Each call reads the settings files again.
    if (engine::SettingsResult loaded = LoadLevelData(path, level); !loaded) {
        return loaded;
    }
    LevelCheckLimits limits;
    if (engine::SettingsResult loaded = LoadPlayLimits(assetsDir, limits); !loaded) {
        return loaded;
    }
    return CheckPlayableLevel(std::move(level), path, limits, out);
}

engine::SettingsResult LoadPlayableLevel(const std::string& path, const LevelCheckLimits& limits,
                                         LevelData& out) {
    LevelData level;
    if (engine::SettingsResult loaded = LoadLevelData(path, level); !loaded) {
        return loaded;
    }
    return CheckPlayableLevel(std::move(level), path, limits, out);
}

engine::SettingsResult CheckPlayableLevel(LevelData level, const std::string& path,
                                          const LevelCheckLimits& limits, LevelData& out) {
    // `out` is written after the check has passed, so a refused level leaves the caller's old one
    // in place. The bends follow the given limits as they are: the exception for tutorial.json is
    // made in CheckLoadedLevel and does not apply here.
    LevelCheckReport report = CheckLevel(level, path, limits);
    if (!report.ok()) {
        engine::AssetFaults::Report(report.problems.front());
        return {report.problems.front()};
    }
    out = std::move(level);
    return {};
}

std::vector<std::string> LevelFilesIn(const std::string& folder) {
    std::vector<std::string> levels;
    std::string tutorial;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || entry.path().extension() != ".json" ||
            name == "level_set.json") {
            continue;
        }
        if (name == "tutorial.json") {
            tutorial = entry.path().string();
        } else {
            levels.push_back(entry.path().string());
        }
    }
    // Directory order is unspecified, hence the sort. It compares text, not numbers: level10.json
    // comes before level2.json. The tutorial is kept aside until now so that it can go in front
    // whatever its place in the alphabet.
    std::sort(levels.begin(), levels.end());
    if (!tutorial.empty()) {
        levels.insert(levels.begin(), tutorial);
    }
    return levels;
}

engine::SettingsResult LoadLevelCheckLimits(const std::string& assetsDir,
                                            LevelCheckLimits& limits) {
    std::string snakePath = assetsDir + "/characters/snake_settings.json";
    // A file that cannot be opened is skipped, but one that opens and fails to load ends the
    // function with its error. Limits set by the files before it then keep their new values.
    if (std::ifstream(snakePath)) {
        Settings::SnakeSettings snake;
        if (engine::SettingsResult result = engine::LoadSettings(snakePath, snake); !result) {
            return result;
        }
        limits.maxLength = snake.maxLength;
        limits.extendSpeed = snake.extendSpeed;
    }
    std::string targetPath = assetsDir + "/targets/targets.json";
    if (std::ifstream(targetPath)) {
        Settings::TargetLook look;
        if (engine::SettingsResult result = engine::LoadSettings(targetPath, look); !result) {
            return result;
        }
        for (const Settings::TargetSizeLook& size : look.sizes) {
            // Every level target is built from the medium template.
            if (size.size == TargetSize::Medium) {
                limits.targetHalfWidth = size.totalWidth() / 2;
            }
        }
    }
    std::string markersPath = assetsDir + "/targets/target_markers.json";
    if (std::ifstream(markersPath)) {
        Settings::TargetMarkerLook markers;
        if (engine::SettingsResult result = engine::LoadSettings(markersPath, markers); !result) {
            return result;
        }
        // The base hangs from kBaseTop, so the depth is the distance down to that top plus the
        // marker's scaled height.
        limits.movingBaseDepth =
            -TargetSections::kBaseTop + markers.baseSize.y * TargetSections::kBaseScale.y;
    }
    std::string bossPath = assetsDir + "/world/boss.json";
    if (std::ifstream(bossPath)) {
        Settings::BossLook boss;
        if (engine::SettingsResult result = engine::LoadSettings(bossPath, boss); !result) {
            return result;
        }
        for (const Settings::BossPointLook& point : boss.points) {
            if (point.on == "root") {
                // The search widens from the values already in `limits`. Starting at 0 and 0,
                // points at -0.8 and 1.2 give exactly those, while points that all lie right of
                // the root leave the left foot at 0.
                limits.bossFootLeft = std::min(limits.bossFootLeft, point.position.x);
                limits.bossFootRight = std::max(limits.bossFootRight, point.position.x);
            }
        }
    }
    return {};
}

}  // namespace Reachling
