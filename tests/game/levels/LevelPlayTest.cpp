#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../GameFixture.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelPoints.h"
#include "game/targets/TargetSections.h"

namespace Reachling::testing {
namespace {

using engine::Vector2;

// Every shipped level file, listed without loading any: the list is made at each start of the
// test program, once for each of its hundreds of test cases.
std::vector<std::string> ShippedLevels() {
    return LevelFilesIn(REACHLING_ASSETS_DIR "/levels");
}

std::string StemOf(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

// Plays a shipped level as a perfect player would: for every step, holds until the body is as
// long as the ground path from where the character stands to the target's centre, lets go and
// expects a Perfect. The fixture's body is thin, so the level set-up lifts no point and the
// authored corners are where the body lies.
class LevelPlayTest : public GameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    LevelPlayTest() {
        // At half the game's rise a frame adds 1/12 of a unit, so whole frames of holding stop
        // well inside the perfect zone.
        snakeSettings.extendSpeed = 5;
    }

    // Holds for as many frames as the rise needs to make the body `length` long, then lets go
    // and runs until the head has come to rest. Returns the body length at the release.
    float ThrowWithLength(float length) {
        float rise = snakeSettings.extendSpeed * engine.time().deltaTime;
        float standing = BodyLength();
        int frames = static_cast<int>(std::lround((length - standing) / rise));
        journal.clear();
        Hold();
        Run(frames);
        float released = BodyLength();
        Release();
        RunUntil([this] { return Journaled("OnGroundHit"); });
        return released;
    }

    // Holds until the body reaches where a moving target is at that frame, then lets go and
    // runs until the head has come to rest. Returns the body length at the release.
    float ThrowAtMovingTarget(LevelData data, size_t step, Vector2 stand,
                              const engine::Transform& target) {
        float rise = snakeSettings.extendSpeed * engine.time().deltaTime;
        journal.clear();
        Hold();
        float previous = -1;
        for (int frame = 0; frame < 600; ++frame) {
            data.steps[step].target.position.x = target.position().x;
            float needed = PathLengthToTarget(data, step, stand);
            // Let go within half a frame's closing of body and target, as a player would.
            float closing = std::max(0.0f, rise - (previous < 0 ? 0 : needed - previous));
            previous = needed;
            if (BodyLength() + closing / 2 >= needed) {
                break;
            }
            Run(1);
        }
        float released = BodyLength();
        Release();
        RunUntil([this] { return Journaled("OnGroundHit"); });
        return released;
    }

    float BodyLength() const {
        return Vector2::Distance(snake->transform().position().xy(),
                                 snake->snakeRenderer->head->position().xy());
    }
};

TEST_P(LevelPlayTest, PerfectThrowsLandEveryTargetAndCompleteTheLevel) {
    const std::string path = GetParam();
    LevelData data;
    ASSERT_TRUE(LoadLevelData(path, data)) << path;
    ASSERT_FALSE(data.steps.empty()) << path;
    if (data.steps.back().target.isBossTarget) {
        GTEST_SKIP() << "a boss level's last target is won by the boss battle's rules, which the "
                        "bot scenarios of the level set play";
    }
    engine::SettingsResult started = StartLevelFile(path);
    ASSERT_TRUE(started) << started.error;
    SnakeMotor& motor = *snake->snakeMotor;
    float rise = snakeSettings.extendSpeed * engine.time().deltaTime;

    for (size_t step = 0; step < data.steps.size(); ++step) {
        SCOPED_TRACE(StemOf(path) + " step " + std::to_string(step));
        ASSERT_EQ(motor.targetIndex, static_cast<int>(step));
        // After a hit the character stands under where the head came to rest, which may lie a
        // little off the previous target's centre.
        Vector2 stand = snake->transform().position().xy();
        float length = PathLengthToTarget(data, step, stand);
        ASSERT_GT(length, 0) << "the body never lies over the target";
        ASSERT_LE(length, snakeSettings.maxLength);

        TargetSections& target =
            *levels->level->levels[step].targetPoint->gameObject().GetComponent<TargetSections>();
        // A moving target closes in on the body by up to its own speed more each frame.
        float slack = target.moving ? target.movingTarget.speed * engine.time().deltaTime : 0;
        if (target.moving) {
            ThrowAtMovingTarget(data, step, stand, target.transform());
        } else {
            float released = ThrowWithLength(length);
            EXPECT_NEAR(released, length, rise / 2 + 1e-3f);
        }
        Vector2 centre = target.transform().position().xy();
        Vector2 head = snake->snakeRenderer->head->position().xy();
        EXPECT_NEAR(head.x, centre.x, rise + slack)
            << "the head came to rest off the target's centre";
        EXPECT_NEAR(head.y, centre.y, 0.01f);

        ASSERT_TRUE(
            RunUntil([&] { return target.perfectHit + target.greatHit + target.goodHit > 0; }, 60))
            << "the landing at (" << head.x << ", " << head.y
            << ") was not judged a hit on the target at (" << centre.x << ", " << centre.y << ")";
        EXPECT_STREQ(ToString(target.result), "Perfect");

        if (step + 1 < data.steps.size()) {
            ASSERT_TRUE(RunUntil([&] { return motor.targetIndex == static_cast<int>(step) + 1; }))
                << "the character did not travel on to the next target";
        } else {
            ASSERT_TRUE(RunUntil([this] { return levels->completedLevel; }))
                << "the level did not complete";
        }
    }
    EXPECT_EQ(score->perfectComboCount, static_cast<int>(data.steps.size()));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPlayTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& level) {
                             return StemOf(level.param);
                         });

}  // namespace
}  // namespace Reachling::testing
