/*
 * Runs shipped characters, whose tail, body base and moving part are placed by tweens or by
 * animated bones, through resets, misses and landings. Each test plays a character by name, throws
 * it, and checks that tweens, animations and follow flags end when the landing or
 * Renderer().Init() ends them. Two suites repeat a test over a list of characters; the tank and
 * the tape also have tests of their own for their animations and for the places their parts must
 * return to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ShippedCharacterFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/AssetFaults.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "game/character/DefaultCharacterTemplate.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/Lumberjack.h"
#include "game/characters/Prisoner.h"
#include "game/characters/Tank.h"
#include "game/characters/Tape.h"
#include "game/core/GameArt.h"

namespace Reachling::testing {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class EveryArticulatedCharacter : public ShippedCharacterFixture,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryArticulatedCharacter, AResetRightAfterTheReleaseLeavesEveryPieceWhereItPutIt) {
    Play(GetParam());
    Hold();
    Run(20);
    Release();
    Run(2);  // the release's tweens are under way
    Renderer().Init();
    // Read straight after Init, these are the places the reset chose. A release tween that
    // survived it would move them within the next ten frames.
    Vector3 tail = Renderer().tail->localPosition();
    Vector3 body = Renderer().body->localPosition();
    Run(10);
    EXPECT_NEAR(Vector3::Distance(Renderer().tail->localPosition(), tail), 0, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(Renderer().body->localPosition(), body), 0, 1e-4f);
    // movingBody may be empty, and then there is no turn to check.
    if (Transform* moving = Renderer().movingBody.Get()) {
        EXPECT_NEAR(Quaternion::Angle(moving->rotation(), Quaternion::Identity()), 0, 1e-2f);
    }
}

TEST_P(EveryArticulatedCharacter, AWholeMissAndRetractionEndsUprightAndQuiet) {
    Play(GetParam(), 0);
    Vector3 tail = Renderer().tail->localPosition();
    Hold();
    Run(12);  // 2 units: short of the target
    Release();
    // released is false before a throw as well, so the wait below may only begin once the release
    // has been handled.
    Run(1);
    ASSERT_TRUE(RunUntil([this] { return !character->snakeController->released; }, 1200))
        << "the retraction never ended";
    // Half a second more, so that anything still moving after the attempt has ended shows up in
    // the places checked next.
    Run(30);
    EXPECT_NEAR(Vector3::Distance(Renderer().tail->localPosition(), tail), 0, 1e-3f);
    if (Transform* moving = Renderer().movingBody.Get()) {
        EXPECT_NEAR(Quaternion::Angle(moving->rotation(), Quaternion::Identity()), 0, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryArticulatedCharacter,
                         ::testing::Values("Karateka", "Lumberjack", "Prisoner", "Tank", "Tape",
                                           "Tree"));

// The characters that glue their tail and body base to a moving part after the release.
struct FollowerCase {
    const char* name;
    // Each character keeps its own flag, reached by an unchecked cast; the name in the same row
    // must therefore be that character's.
    std::function<bool(Snake&)> following;
    // The follow ends when the fall ends (the tank) rather than when the landing is judged.
    bool endsWithTheFall;
};

const FollowerCase kFollowerCases[] = {
    {"Lumberjack", [](Snake& s) { return static_cast<Lumberjack&>(s).updateTailAndBodyPos; },
     false},
    {"Prisoner", [](Snake& s) { return static_cast<Prisoner&>(s).followPoints; }, false},
    {"Tank", [](Snake& s) { return static_cast<Tank&>(s).followBone; }, true},
};

class EveryFollower : public ShippedCharacterFixture,
                      public ::testing::WithParamInterface<FollowerCase> {};

TEST_P(EveryFollower, FollowsFromTheReleaseUntilTheLandingOrTheReset) {
    const FollowerCase& c = GetParam();
    Snake& played = Play(c.name);
    Hold();
    Run(12);
    EXPECT_FALSE(c.following(played));
    Release();
    Run(2);
    EXPECT_TRUE(c.following(played));
    // Raised by hand right after the release, so the fall is not over yet. That is why the tank,
    // whose follow ends with the fall, is left out of the check here and must stop at the reset
    // instead.
    played.snakeEvents->Raise(played.snakeEvents->OnTargetMissed, "OnTargetMissed");
    if (!c.endsWithTheFall) {
        EXPECT_FALSE(c.following(played)) << "a miss ends the follow";
    }
    Renderer().Init();
    EXPECT_FALSE(c.following(played)) << "a reset ends the follow";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryFollower, ::testing::ValuesIn(kFollowerCases),
                         [](const ::testing::TestParamInfo<FollowerCase>& param) {
                             // Names the tests after the characters instead of numbering them.
                             return std::string(param.param.name);
                         });

class FollowingCharacters : public ShippedCharacterFixture {};

TEST_F(FollowingCharacters, TheTankStopsFollowingAtTheEndOfTheFallWithItsBarrelOnItsBone) {
    Tank& tank = static_cast<Tank&>(Play("Tank"));
    Hold();
    Run(12);
    ASSERT_TRUE(tank.edgeJoint->activeSelf());
    Release();
    Run(1);
    ASSERT_TRUE(RunUntil([&tank] { return !tank.followBone; }, 600));
    EXPECT_EQ(tank.skeleton->AnimationName(), tank.idle1);
    EXPECT_FLOAT_EQ(tank.skeleton->state().timeScale, tank.resetAnimationTimeScale);
    // The bone has moved on a frame's worth of the driving animation since.
    Vector3 bone = tank.tailFollowBone->position();
    EXPECT_NEAR(Renderer().tail->position().x, bone.x, 0.06f);
    EXPECT_NEAR(Renderer().tail->position().y, bone.y, 0.06f);
    // The end of the follow brought idle1; the reset changes it to idle2 and switches the edge
    // joint off.
    Renderer().Init();
    EXPECT_FALSE(tank.edgeJoint->activeSelf());
    EXPECT_EQ(tank.skeleton->AnimationName(), tank.idle2);
}

TEST_F(FollowingCharacters, TheTapeOpensOnceAndSnapsShutWhenPulledBack) {
    Tape& tape = static_cast<Tape&>(Play("Tape", 0));
    // Read before the throw: the case leaves this place after the release, and must be back on it
    // when the retraction ends.
    Vector3 home = tape.skeleton->transform().localPosition();
    Hold();
    Run(12);
    EXPECT_EQ(tape.skeleton->AnimationName(), tape.on);
    Release();
    Run(20);
    EXPECT_TRUE(tape.snakeController->released);
    EXPECT_NEAR(tape.skeleton->transform().localPosition().x, 0, 1e-4f);
    ASSERT_TRUE(RunUntil([&tape] { return tape.skeleton->AnimationName() == tape.off; }, 600))
        << "the pull-back never closed the case";
    Run(1);
    ASSERT_TRUE(RunUntil([&tape] { return !tape.snakeController->released; }, 1200));
    EXPECT_NEAR(Vector3::Distance(tape.skeleton->transform().localPosition(), home), 0, 1e-4f);
}

}  // namespace
}  // namespace Reachling::testing
