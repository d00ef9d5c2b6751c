/*
 * Plays attempts against small levels and checks where the body comes to rest, what is judged and
 * what state is left for the next attempt. Holding the key makes the body grow, releasing it makes
 * the body fall along the level's corners, and the landing leads to a move onto the target, a
 * retraction or a failed level. A throw's length follows from the frames it is held: 60 frames
 * give 10 units. The hook names in the journal and the motor's public fields show how far an
 * attempt has come.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../GameFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/VectorLine.h"
#include "engine/tween/TweenManager.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/character/SnakeSegmentPool.h"
#include "game/levels/Boss.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelPoints.h"
#include "game/targets/TargetSections.h"

namespace Reachling::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// Flat ground to x = 3, a drop of 1 there, and the target at x = 7 on the lower ground.
LevelShape DropLevel() {
    return {{0, 0}, {{{{3, 0}, {3, -1}}, {7, -1}}}};
}

// Two targets: at x = 5 and, after a step up at x = 8, at x = 10.
LevelShape TwoTargets() {
    return {{0, 0}, {{{{5, 0}}, {5, 0}}, {{{8, 0}, {8, 0.5f}, {10, 0.5f}}, {10, 0.5f}}}};
}

class SnakeMotorTest : public GameFixture {};

TEST_F(SnakeMotorTest, ReleaseBeforeFirstBodyPointRestsBetweenBaseAndFirstCorner) {
    StartLevel(DropLevel());
    Throw(12);  // 12 frames at 10 units per second: 2 units, short of the corner 3 away
    SnakeMotor& motor = *snake->snakeMotor;
    EXPECT_EQ(motor.segmentIndex, 1) << "the first step was also the last";
    EXPECT_NEAR(HeadPosition().x, 2.0f, 0.05f);
    EXPECT_NEAR(HeadPosition().y, 0.0f, 0.05f);
}

TEST_F(SnakeMotorTest, BodyPastEveryCornerLiesFlatBeyondTheLastTarget) {
    StartLevel(DropLevel());
    Throw(150);  // the whole 20 units; the corners take 3 + 1 + 4
    // 150 frames would give 25 units, but the body stops at 20. The corners use up 8 of them, and
    // the remaining 12 lie flat past the target at x = 7, so the head ends at x = 19.
    EXPECT_NEAR(HeadPosition().x, 7 + 12, 0.05f);
    EXPECT_NEAR(HeadPosition().y, -1, 0.05f);
}

TEST_F(SnakeMotorTest, OnABossLevelTheBodyStandsUprightOnTheLastCorner) {
    StartLevel(DropLevel());
    // A boss on the level is the one difference from the flat case above: the same 12 units left
    // over go up from the last corner, from y = -1 to y = 11.
    levels->currentBoss = &engine.CreateObject("Boss").AddComponent<Boss>();
    Throw(150);
    EXPECT_NEAR(HeadPosition().x, 7, 0.05f);
    EXPECT_NEAR(HeadPosition().y, -1 + 12, 0.05f);
}

TEST_F(SnakeMotorTest, DropsOverFiveHundredthsBendInTwoStages) {
    struct Case {
        float drop;
        size_t waypoints;
    };
    // The limit itself still counts as flat: 0.05 gives the single five-point path and 0.06 the
    // doubled one. The ground height is the drop negated, so -0.5 is a step up, which also bends
    // once.
    const Case cases[] = {{0, 5}, {0.05f, 5}, {0.06f, 10}, {1, 10}, {-0.5f, 5}};
    for (const Case& c : cases) {
        StartLevel({{0, 0}, {{{{2, -c.drop}}, {6, -c.drop}}}});
        Hold();
        Run(30);
        Release();
        Run(1);
        EXPECT_EQ(snake->snakeMotor->headPath.size(), c.waypoints) << "drop " << c.drop;
        EXPECT_EQ(snake->snakeMotor->segmentPath.size(), c.waypoints) << "drop " << c.drop;
        RunUntil([this] { return Journaled("OnGroundHit"); });
        Run(60);
    }
}

TEST_F(SnakeMotorTest, QuadraticCurvePointsAndPathsSkipTheStart) {
    Vector3 p0{0, 0, 0}, p1{2, 0, 0}, p2{2, 2, 0};
    EXPECT_EQ(SnakeMotor::GetPoints(p0, p1, p2, 0), p0);
    EXPECT_EQ(SnakeMotor::GetPoints(p0, p1, p2, 1), p2);
    EXPECT_EQ(SnakeMotor::GetPoints(p0, p1, p2, 2), p2) << "t is clamped";
    // Halfway, the curve weighs its points by 1/4, 1/2 and 1/4: x = 0 + 1 + 0.5 = 1.5 and y = 0 +
    // 0 + 0.5 = 0.5. The middle point pulls the curve without lying on it.
    Vector3 mid = SnakeMotor::GetPoints(p0, p1, p2, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1.5f);
    EXPECT_FLOAT_EQ(mid.y, 0.5f);
}

TEST_F(SnakeMotorTest, HitTravelsOntoTheTargetAndSwitchesToTheNext) {
    StartLevel(TwoTargets());
    Throw(30);  // 5 units: the head comes to rest over the first target's centre
    Vector3 landing = HeadPosition();
    ASSERT_TRUE(
        RunUntil([this] { return snake->snakeMotor->targetIndex == 1 && Journaled("OnReset"); }));
    Vector3 stand = snake->transform().position();
    EXPECT_NEAR(stand.x, landing.x, 1e-3f);
    EXPECT_NEAR(stand.y, 0, 1e-3f);
    EXPECT_TRUE(Journaled("OnMoveForwardStepComplete"));
    EXPECT_FALSE(snake->snakeController->released) << "ready for the next attempt";
    EXPECT_GT(score->currentScore, 0);
}

// The arrival comes after the frame's per-frame hook; the picture of that frame must already
// show the standing character: its line up to the head, the face on the head, and a camera that
// stays on the ground instead of following the character down for one frame.
TEST_F(SnakeMotorTest, ArrivalFrameShowsTheStandingBodyWithItsFace) {
    StartLevel({{0, 0}, {{{{5, 0}, {5, -0.6f}}, {6, -0.6f}}, {{{9, -0.6f}}, {9, -0.6f}}}});
    // 36 frames give 6 units: 5 along the upper ground, 0.6 down the step and 0.4 on the lower
    // ground, so the character has to stand lower after the hit.
    Throw(36);
    // Stops on the very frame in which the target switches. Another frame here would let the
    // per-frame hook redraw the body and hide a stale picture.
    ASSERT_TRUE(RunUntil([this] { return snake->snakeMotor->targetIndex == 1; }));
    SnakeRenderer& renderer = *snake->snakeRenderer;
    Vector3 head = renderer.head->position();
    EXPECT_NEAR(Vector2::Distance(renderer.eyes->position().xy(), head.xy()), 0, 1e-4f);
    const std::vector<Vector2>& drawn = renderer.line->points;
    ASSERT_FALSE(drawn.empty());
    EXPECT_NEAR(Vector2::Distance(drawn.back(), head.xy()), 0, 1e-4f);
    EXPECT_EQ(levels->camController->transform().position().y, 0) << "grounded";
    Run(10);
    EXPECT_EQ(levels->camController->transform().position().y, 0);
}

TEST_F(SnakeMotorTest, LandingOnALaterVisibleTargetCountsAsItsHit) {
    StartLevel(TwoTargets());
    auto* second =
        levels->level->levels[1].targetPoint->gameObject().GetComponent<TargetSections>();
    // Showing the second target is what makes it count; the next test makes the same throw without
    // this call and scores nothing.
    second->ShowTarget();
    // Of the 10 units, 8 reach the step and 0.5 climb it, which leaves 1.5 and puts the head at x
    // = 9.5.
    Throw(60);  // 10 units: past the first target, onto the second's left great zone at x = 9.5
    ASSERT_TRUE(RunUntil([this] { return score->currentScore > 0; }, 60));
    EXPECT_EQ(snake->snakeMotor->targetIndex, 1);
    EXPECT_EQ(snake->snakeMotor->targetSections.Get(), second);
}

TEST_F(SnakeMotorTest, HiddenLaterTargetIsNeverJudged) {
    StartLevel(TwoTargets());
    Throw(60);
    Run(30);
    EXPECT_EQ(score->currentScore, 0);
    auto* second =
        levels->level->levels[1].targetPoint->gameObject().GetComponent<TargetSections>();
    EXPECT_EQ(second->perfectHit + second->greatHit + second->goodHit, 0);
}

TEST_F(SnakeMotorTest, MissOnTheFirstLevelRetractsToTheBase) {
    // Started with 0 as here, a miss at x = 2 leads to a retraction. In the test of a fall with no
    // points, started without that argument, a miss raises failCount instead.
    StartLevel(DropLevel(), 0);
    Throw(12);
    ASSERT_TRUE(RunUntil([this] { return Journaled("OnContinue"); }));
    EXPECT_TRUE(Journaled("OnRetractStart"));
    Vector3 base = snake->snakeRenderer->body->position();
    EXPECT_NEAR(HeadPosition().x, base.x, 1e-3f);
    EXPECT_NEAR(HeadPosition().y, base.y, 1e-3f);
    EXPECT_FALSE(snake->snakeController->released);
    EXPECT_EQ(snake->snakeRenderer->currentPoints.size(), 3u);
}

TEST_F(SnakeMotorTest, SettingUpAgainInTheMiddleOfAFallEndsTheOldAttempt) {
    struct Case {
        const char* setUp;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"restart", [this] { levels->RestartLevel(); }},
        {"new level", [this] { StartLevel(DropLevel()); }},
    };
    for (const Case& c : cases) {
        StartLevel(DropLevel());
        Hold();
        Run(60);
        Release();
        Run(8);  // 10 units long, 1.3 of them fallen: the head is on its way over
        ASSERT_FALSE(Journaled("OnGroundHit")) << c.setUp;
        c.run();
        // The set-up may have put another snake in place, so the fixture's pointer is fetched
        // again. The cast gives null if the new one is not the recording kind.
        snake = dynamic_cast<RecordingSnake*>(levels->mainSnake.Get());
        ASSERT_NE(snake, nullptr) << c.setUp;
        // One frame lets the set-up settle. The journal is cleared after it, so that any name
        // found later comes from the fall that should have ended.
        Run(1);
        journal.clear();
        Vector3 standing = HeadPosition();
        Run(120);
        EXPECT_EQ(HeadPosition(), standing) << c.setUp << ": the old fall moves nothing";
        EXPECT_TRUE(journal.empty()) << c.setUp << ": no hook of the old attempt, first "
                                     << (journal.empty() ? "" : journal.front());
        Throw(12);
        EXPECT_EQ(snake->snakeMotor->segmentIndex, 1) << c.setUp;
        EXPECT_NEAR(HeadPosition().x, 2.0f, 0.05f) << c.setUp << ": the new throw lands as usual";
        EXPECT_NEAR(HeadPosition().y, 0.0f, 0.05f) << c.setUp;
        Run(120);
    }
}

TEST_F(SnakeMotorTest, SegmentPoolGrowsOnePointPerExtraCorner) {
    LevelShape many{{0, 0}, {{{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, {6, 0}}}};
    StartLevel(many);
    // Before the level is built again, shrink the pool below what the level needs.
    snake->snakeSegmentPool->maxQuantity = 3;
    snake->Init();
    SnakeSegmentPool& pool = *snake->snakeSegmentPool;
    // Pool and motor are both measured against the level's point count. With 7 points the pool
    // would hold 7 segments, and the motor would use 5 of them, as the first two stay idle.
    size_t corners = levels->points.size();
    EXPECT_EQ(pool.segments.size(), corners) << "entries 0 and 1 stay idle, one more per corner";
    EXPECT_EQ(snake->snakeMotor->snakePoints.size(), corners - 2);
}

TEST_F(SnakeMotorTest, OneExtensionAndOneReleasePerAttempt) {
    StartLevel(DropLevel());
    Hold();
    Run(5);
    Release();
    Run(2);
    Hold();
    Run(5);
    Release();
    Run(2);
    EXPECT_EQ(snake->snakeMotor->moveCount, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnExtend"), 1);
}

TEST_F(SnakeMotorTest, FocusLossWhileHoldingDropsOnceAndPauses) {
    StartLevel(DropLevel());
    Hold();
    Run(5);
    // Losing focus acts as the release: the body drops and the state becomes Paused within this
    // one call, as no frame is run before the checks.
    engine.SetApplicationFocus(false);
    EXPECT_TRUE(Journaled("OnDrop"));
    EXPECT_EQ(state->gameState, GameState::Paused);
    engine.SetApplicationFocus(true);
    EXPECT_EQ(state->gameState, GameState::Play);
    // The key comes up only now, after the drop has already been made. The release finds nothing
    // left to drop, so the count stays at 1.
    Release();
    Run(2);
    EXPECT_EQ(snake->snakeMotor->moveCount, 1);
}

TEST_F(SnakeMotorTest, PausedStateIgnoresInputUntilANewPress) {
    StartLevel(DropLevel());
    state->SetGameState(GameState::Paused);
    // The press falls in the pause and is held past its end. A rise needs the change from up to
    // down, which is why the key is let go for a frame before the second Hold.
    Hold();
    Run(3);
    state->SetGameState(GameState::Play);
    Run(3);
    EXPECT_FALSE(Journaled("OnExtend")) << "a key held through the pause is no new press";
    Release();
    Run(1);
    Hold();
    Run(1);
    EXPECT_TRUE(Journaled("OnExtend"));
}

TEST_F(SnakeMotorTest, RegainingFocusRestoresTheStateBeforeTheLoss) {
    struct Case {
        GameState before;
        bool setWhileOut;  // something sets `during` while the application is out of focus
        GameState during;
        GameState after;
    };
    // Where setWhileOut is false, the third value is not read. The last row sets Paused over the
    // Paused that the focus loss put there, yet Play must not come back: the call to SetGameState
    // counts, not a change of value.
    const Case cases[] = {
        {GameState::Play, false, GameState::Play, GameState::Play},
        {GameState::Paused, false, GameState::Paused, GameState::Paused},
        {GameState::Transitioning, false, GameState::Transitioning, GameState::Transitioning},
        // A set-up that finished, or a screen that opened, while out of focus is newer.
        {GameState::Transitioning, true, GameState::Play, GameState::Play},
        {GameState::Play, true, GameState::Paused, GameState::Paused},
    };
    StartLevel(DropLevel());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.before)) + (c.setWhileOut ? " then set" : ""));
        state->SetGameState(c.before);
        engine.SetApplicationFocus(false);
        EXPECT_EQ(state->gameState, GameState::Paused);
        if (c.setWhileOut) {
            state->SetGameState(c.during);
        }
        engine.SetApplicationFocus(true);
        EXPECT_EQ(state->gameState, c.after);
    }
}

TEST_F(SnakeMotorTest, MissWithLaterTargetsInViewKeepsTheCurrentTarget) {
    StartLevel(TwoTargets(), 0);
    auto* first = levels->level->levels[0].targetPoint->gameObject().GetComponent<TargetSections>();
    auto* second =
        levels->level->levels[1].targetPoint->gameObject().GetComponent<TargetSections>();
    second->ShowTarget();
    Throw(42);  // 7 units: between the two targets, on neither
    ASSERT_TRUE(RunUntil([this] { return Journaled("OnContinue"); }));
    EXPECT_EQ(snake->snakeMotor->targetIndex, 0);
    EXPECT_EQ(snake->snakeMotor->targetSections.Get(), first);
    journal.clear();
    // The body has already retracted to the base, so 30 frames again reach 5 units and the centre
    // of the first target.
    Throw(30);  // onto the first target, which must still count
    ASSERT_TRUE(RunUntil([this] { return score->currentScore > 0; }, 60));
    EXPECT_EQ(first->result, HitResult::Perfect);
}

TEST_F(SnakeMotorTest, StopHeadMovementStopsThePointThatMoves) {
    StartLevel(DropLevel());
    Hold();
    Run(90);
    Release();
    // The rise counted attached points in segmentIndex; the fall counts its steps from 0.
    ASSERT_TRUE(
        RunUntil([this] { return Journaled("OnDrop") && snake->snakeMotor->segmentIndex >= 2; }));
    SnakeMotor& motor = *snake->snakeMotor;
    engine::Transform* moving = motor.currentMovingPoint.Get();
    ASSERT_NE(moving, nullptr);
    ASSERT_TRUE(engine::Tweens().IsTweening(moving));
    motor.StopHeadMovement();
    EXPECT_FALSE(engine::Tweens().IsTweening(moving));
    EXPECT_FALSE(engine::Tweens().IsTweening(snake->snakeRenderer->head.Get()));
    engine::Vector3 stopped = moving->position();
    Run(10);
    EXPECT_EQ(moving->position(), stopped);
}

TEST_F(SnakeMotorTest, BossTargetWithoutABossPlaysAsTheFinalTarget) {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("reachling-boss-target-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"startPoint": [0, 0], "ground": {"surface": [[-10, 0], [30, 0]]},
        "steps": [{"points": [[2, 0]], "target": {"position": [5, 0], "isBossTarget": true, "bossTargetPoints": [[5, 0]]}}]})";
    engine::SettingsResult started = StartLevelFile(file.string());
    // Removed before the result is checked, because a failed ASSERT leaves the test at once and
    // would leave the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(started) << started.error;
    EXPECT_FALSE(levels->bossLevel);
    Throw(30);
    EXPECT_TRUE(RunUntil([this] { return levels->completedLevel; }))
        << "a hit on a boss target with no boss must end the level";
}

TEST_F(SnakeMotorTest, FallWithNothingToFallAlongEndsAndIsJudged) {
    StartLevel(DropLevel());
    // With no points to step through, there is no step whose end could finish the fall, so the
    // motor has to report the ground hit without one.
    snake->snakeMotor->snakePoints.clear();
    Throw(12);
    EXPECT_TRUE(Journaled("OnGroundHit")) << "the fall must end, not wait for a step";
    EXPECT_TRUE(RunUntil([this] { return levels->failCount > 0; }, 120))
        << "the head stayed over the base: a miss, which fails the level";
}

TEST_F(SnakeMotorTest, FallWithoutSettingsUsesTheDefaults) {
    StartLevel(DropLevel());
    Hold();
    Run(30);
    // Cleared only after the rise, so the fall alone runs without settings. Drop is called
    // directly, with the key still held.
    snake->settings = nullptr;
    snake->snakeMotor->Drop();
    EXPECT_TRUE(RunUntil([this] { return Journaled("OnGroundHit"); }));
}

}  // namespace
}  // namespace Reachling::testing
