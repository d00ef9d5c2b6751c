/*
 * Loads the shipped level pools and checks that they are big enough, that no level is repeated,
 * and that the three ordinary pools get harder in order. The fixture reads the level set and the
 * target looks, and keeps the perfect-zone width for each target size. Measure takes one pool's
 * file names with those widths, loads the levels and reduces their steps to averages. The last
 * test compares these averages between neighbouring pools, so it judges whole pools and not single
 * levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelSet.h"
#include "game/targets/TargetLook.h"

namespace Reachling {
namespace {

// What makes a pool hard, averaged over its levels.
struct PoolFigures {
    int levels = 0;
    float pathLength = 0;      // mean path from stand to target
    float cornersPerStep = 0;  // mean corners the body bends over
    float perfectShare = 0;    // mean perfect-zone width over the path length
    float specialShare = 0;    // share of steps whose target reveals a later one
    float movingShare = 0;     // share of steps whose target moves
    float movingSpeed = 0;     // mean speed of the moving targets
};

// Sums over the steps of all the levels and divides at the end, so a long level weighs more than a
// short one: levels with 2 and 6 counted steps give a mean over 8 steps, not a mean of two means.
// A file that fails to load is reported without stopping the loop, so one run names all the files
// that fail.
PoolFigures Measure(const std::vector<std::string>& files,
                    const std::map<TargetSize, float>& perfectWidth) {
    PoolFigures figures;
    int steps = 0;
    int moving = 0;
    for (const std::string& file : files) {
        LevelData level;
        engine::SettingsResult loaded =
            LoadLevelData(std::string(REACHLING_ASSETS_DIR "/levels/") + file, level);
        EXPECT_TRUE(loaded) << loaded.error;
        ++figures.levels;
        for (size_t i = 0; i < level.steps.size(); ++i) {
            const TargetData& target = level.steps[i].target;
            // Boss targets are left out of the sums and of the divisor alike, so they can't shift
            // a mean.
            if (target.isBossTarget) {
                continue;
            }
            // The stand is worked out from the level data and the step's index, so no throw has to
            // be played to measure its length.
            float length = PathLengthToTarget(level, i, StandBeforeStep(level, i));
            ++steps;
            figures.pathLength += length;
            figures.cornersPerStep += static_cast<float>(level.steps[i].points.size());
            // A zone 0.5 wide counts as 0.1 on a path of 5 and as 0.05 on a path of 10, so the
            // longer throw is the finer one. `at` throws for a size the looks don't list, instead
            // of adding a width of zero.
            figures.perfectShare += perfectWidth.at(target.size) / length;
            figures.specialShare += target.specialTarget ? 1 : 0;
            if (target.moving) {
                ++moving;
                figures.movingSpeed += target.movingTarget.speed;
            }
        }
    }
    // Without a counted step the figures stay 0. Dividing by zero would give NaN, and each
    // comparison with it would fail without telling why.
    if (steps > 0) {
        figures.pathLength /= static_cast<float>(steps);
        figures.cornersPerStep /= static_cast<float>(steps);
        figures.perfectShare /= static_cast<float>(steps);
        figures.specialShare /= static_cast<float>(steps);
        figures.movingShare = static_cast<float>(moving) / static_cast<float>(steps);
    }
    // The divisor is the number of moving targets, not of steps: two targets moving at 1 and 3
    // among ten steps give a speed of 2 and a share of 0.2.
    if (moving > 0) {
        figures.movingSpeed /= static_cast<float>(moving);
    }
    return figures;
}

class LevelPoolsTest : public ::testing::Test {
protected:
    LevelPoolsTest() {
        // Non-fatal checks, because gtest's ASSERT macros can't be used in a constructor. The test
        // body still runs after a failure here.
        EXPECT_TRUE(engine::LoadSettings(REACHLING_ASSETS_DIR "/levels/level_set.json", set));
        Settings::TargetLook look;
        EXPECT_TRUE(engine::LoadSettings(REACHLING_ASSETS_DIR "/targets/targets.json", look));
        for (const Settings::TargetSizeLook& size : look.sizes) {
            perfectWidth[size.size] = size.perfect;
        }
    }
    LevelSetFile set;
    std::map<TargetSize, float> perfectWidth;
};

TEST_F(LevelPoolsTest, EachPoolHoldsEnoughLevelsAndNoLevelIsShippedTwice) {
    EXPECT_GE(set.pools.easy.size(), 10u);
    EXPECT_GE(set.pools.moderate.size(), 10u);
    EXPECT_GE(set.pools.hard.size(), 10u);
    EXPECT_GE(set.pools.boss.size(), 3u);
    // A level is recognised by its ground outline, so a copy under another file name is found too.
    // The list runs on through all four pools, which also catches a level placed in two of them.
    std::vector<std::vector<engine::Vector2>> grounds;
    for (const auto* pool :
         {&set.pools.easy, &set.pools.moderate, &set.pools.hard, &set.pools.boss}) {
        for (const std::string& file : *pool) {
            LevelData level;
            // Stops at a file that doesn't load: two levels left without an outline would
            // otherwise be reported as repeats of each other.
            ASSERT_TRUE(LoadLevelData(std::string(REACHLING_ASSETS_DIR "/levels/") + file, level));
            EXPECT_EQ(std::find(grounds.begin(), grounds.end(), level.ground.surface),
                      grounds.end())
                << file << " repeats a level";
            grounds.push_back(level.ground.surface);
        }
    }
    for (const std::string& file : set.pools.boss) {
        LevelData level;
        ASSERT_TRUE(LoadLevelData(std::string(REACHLING_ASSETS_DIR "/levels/") + file, level));
        EXPECT_TRUE(level.steps.back().target.isBossTarget) << file << " ends without its boss";
    }
}

// From easy to hard the throws get longer, bend over more corners, leave a narrower perfect
// zone for their length, more often reveal the next target only on arrival, and more often
// move, and faster.
TEST_F(LevelPoolsTest, DifficultyRisesThroughThePools) {
    PoolFigures easy = Measure(set.pools.easy, perfectWidth);
    PoolFigures moderate = Measure(set.pools.moderate, perfectWidth);
    PoolFigures hard = Measure(set.pools.hard, perfectWidth);
    EXPECT_LT(easy.pathLength, moderate.pathLength);
    EXPECT_LT(moderate.pathLength, hard.pathLength);
    EXPECT_LT(easy.cornersPerStep, moderate.cornersPerStep);
    EXPECT_LT(moderate.cornersPerStep, hard.cornersPerStep);
    EXPECT_GT(easy.perfectShare, moderate.perfectShare);
    EXPECT_GT(moderate.perfectShare, hard.perfectShare);
    // Easy and moderate may tie here, for instance with no special targets in either; only the
    // hard pool has to stand out.
    EXPECT_LE(easy.specialShare, moderate.specialShare);
    EXPECT_LT(moderate.specialShare, hard.specialShare);
    // An exact comparison is enough, since a count of 0 divided by the steps is exactly 0. The
    // easy pool's moving speed then stays 0 as well, so only the other two speeds are compared.
    EXPECT_EQ(easy.movingShare, 0);
    EXPECT_LT(easy.movingShare, moderate.movingShare);
    EXPECT_LT(moderate.movingShare, hard.movingShare);
    EXPECT_LT(moderate.movingSpeed, hard.movingSpeed);
}

}  // namespace
}  // namespace Reachling
