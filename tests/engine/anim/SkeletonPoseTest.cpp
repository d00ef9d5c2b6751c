/*
 * Checks how bones get their world transforms and how animation changes a pose. Small skeletons
 * are parsed from JSON, posed by hand or through an animation, and compared with values worked out
 * on paper. Bones are edited in local terms, so a test that changes them must update the world
 * transforms before reading positions. Animation tests read the local bone and slot values
 * directly and need no such update.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/TestSkeletons.h"

using namespace engine;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << label;
}

// A chain root → upper → lower, each child one unit along its parent's x axis.
struct ChainCase {
    const char* label;
    float rootRotation;
    Vector2 rootScale;
    float upperRotation;
    Vector2 upper;  // expected world positions
    Vector2 lower;
};

class BoneChain : public ::testing::TestWithParam<ChainCase> {};

// Only the root and the middle bone are changed; the last one shows how both changes add up along
// the chain.
TEST_P(BoneChain, ChildrenFollowTheirParentsRotationAndScale) {
    const ChainCase& c = GetParam();
    auto data = test::ParseSkeleton(R"({"bones": [
        {"name": "root"},
        {"name": "upper", "parent": "root", "position": [1, 0]},
        {"name": "lower", "parent": "upper", "position": [1, 0]}]})");
    Skeleton skeleton(data);
    skeleton.bones()[0].rotation = c.rootRotation;
    skeleton.bones()[0].scale = c.rootScale;
    skeleton.bones()[1].rotation = c.upperRotation;
    skeleton.UpdateWorldTransforms();
    ExpectNear(skeleton.bones()[1].world.translation(), c.upper, std::string(c.label) + ": upper");
    ExpectNear(skeleton.bones()[2].world.translation(), c.lower, std::string(c.label) + ": lower");
}

// Scale acts before rotation. In the last case the lower bone is at (1, 0) within upper; upper's
// quarter turn makes that (0, 1), and adding upper's own offset gives (1, 1). The root scales it
// by (1, 3) to (1, 3), then turns it a quarter to (-3, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, BoneChain,
    ::testing::Values(ChainCase{"setup pose", 0, {1, 1}, 0, {1, 0}, {2, 0}},
                      ChainCase{"root turned a quarter", 90, {1, 1}, 0, {0, 1}, {0, 2}},
                      ChainCase{"elbow bent", 0, {1, 1}, 90, {1, 0}, {1, 1}},
                      ChainCase{"both turned", 90, {1, 1}, 90, {0, 1}, {-1, 1}},
                      ChainCase{"root scaled", 0, {2, 2}, 0, {2, 0}, {4, 0}},
                      ChainCase{"root squashed, elbow bent", 0, {2, 0.5f}, 90, {2, 0}, {2, 0.5f}},
                      ChainCase{"root turned and squashed", 90, {1, 3}, 90, {0, 1}, {-3, 1}}));

// Reads the world transforms straight after construction, so the constructor must leave them up to
// date.
TEST(SkeletonPose, BoneWorldTransformCarriesRotationAndScale) {
    auto data = test::ParseSkeleton(R"({"bones": [
        {"name": "root", "rotation": 30, "scale": 2},
        {"name": "tip", "parent": "root", "position": [0.5, 0], "rotation": 15}]})");
    Skeleton skeleton(data);
    const Skeleton::Bone* tip = skeleton.FindBone("tip");
    ASSERT_NE(tip, nullptr);
    // Rotations add along the chain: 30 + 15 = 45 degrees.
    EXPECT_NEAR(tip->world.rotation(), 45, 1e-3);
    ExpectNear(tip->world.scale(), {2, 2}, "scale");
    // A unit step along the tip's x axis has length 2 at 45 degrees, and 2 × cos 45° is 1.41421 on
    // both axes.
    ExpectNear(tip->world.Apply({1, 0}), tip->world.translation() + Vector2{1.41421f, 1.41421f},
               "tip x axis");
    EXPECT_EQ(skeleton.FindBone("nose"), nullptr);
}

// Animated bone values are offsets from the setup pose (scale a factor); slot values replace.
TEST(SkeletonPose, AnimationOffsetsTheSetupPoseAndReplacesSlotValues) {
    auto data = test::ParseSkeleton(R"({
        "bones": [{"name": "root", "position": [1, 2], "rotation": 10, "scale": [2, 1]}],
        "slots": [{"name": "face", "bone": "root", "color": "#FF0000", "attachment": "open",
                   "attachments": {
                       "open": {"shapes": [{"type": "ellipse", "radius": 1}]},
                       "shut": {"shapes": [{"type": "roundedRect", "size": [1, 0.2]}]}}}],
        "animations": {"blink": {"channels": [
            {"bone": "root", "rotation": [[0, 20]], "position": [[0, [0.5, -1]]], "scale": [[0, [1, 3]]]},
            {"slot": "face", "color": [[0, "#00FF0080"]], "attachment": [[0, "shut"], [1, null]]}]}}
    })");
    Skeleton skeleton(data);
    AnimationState state(data);
    // Not looping matters for the later step to 1 s, where the last key must hold instead of the
    // time wrapping round to the first.
    state.SetAnimation(0, "blink", false);
    skeleton.SetToSetupPose();
    state.Apply(skeleton);
    const Skeleton::Bone& root = skeleton.bones()[0];
    // The setup rotation 10 plus the key's 20. Likewise (1, 2) + (0.5, -1) gives (1.5, 1), while
    // scale multiplies: (2 × 1, 1 × 3) is (2, 3).
    EXPECT_FLOAT_EQ(root.rotation, 30);
    ExpectNear(root.position, {1.5f, 1}, "position");
    ExpectNear(root.scale, {2, 3}, "scale");
    EXPECT_NEAR(skeleton.slots()[0].color.g, 1, 1e-6);
    EXPECT_NEAR(skeleton.slots()[0].color.a, 128.0f / 255, 1e-6);
    EXPECT_EQ(skeleton.CurrentAttachment(0)->name, "shut");

    state.Update(1);
    skeleton.SetToSetupPose();
    state.Apply(skeleton);
    // A null key means that no attachment is shown, and it takes effect exactly at its own time.
    EXPECT_EQ(skeleton.CurrentAttachment(0), nullptr);

    // No Apply follows, so the animated values must be gone, including the hidden attachment.
    skeleton.SetToSetupPose();
    EXPECT_EQ(skeleton.CurrentAttachment(0)->name, "open");
    EXPECT_FLOAT_EQ(skeleton.bones()[0].rotation, 10);
}

// Between two keys from 0 to 100 over one second, the value the first key's curve gives.
struct CurveCase {
    const char* curve;
    float time;
    float expected;
};

class KeyCurves : public ::testing::TestWithParam<CurveCase> {};

// The curve name is spliced into the first key, and the root has no setup rotation, so the offset
// read back is the curve's value itself.
TEST_P(KeyCurves, CurveOfTheEarlierKeyShapesTheWayToTheNext) {
    const CurveCase& c = GetParam();
    auto data = test::ParseSkeleton(
        std::string(R"({"bones": [{"name": "root"}], "animations": {"a": {"channels": [
        {"bone": "root", "rotation": [[0, 0, ")") +
        c.curve + R"("], [1, 100]]}]}}})");
    Skeleton skeleton(data);
    data->FindAnimation("a")->Apply(skeleton, c.time);
    EXPECT_NEAR(skeleton.bones()[0].rotation, c.expected, 1e-3) << c.curve << " at " << c.time;
}

// At half time InCubic gives 0.5³ = 0.125, hence 12.5, and OutCubic mirrors it to 87.5. Stepped
// holds 0 until the next key's time is reached. Times of -1 and 5 lie outside the keys and take
// the nearest key's value.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyCurves,
    ::testing::Values(CurveCase{"Linear", 0.25f, 25}, CurveCase{"Stepped", 0.99f, 0},
                      CurveCase{"Stepped", 1, 100}, CurveCase{"InCubic", 0.5f, 12.5f},
                      CurveCase{"OutCubic", 0.5f, 87.5f}, CurveCase{"InOutCubic", 0.5f, 50},
                      CurveCase{"Linear", -1, 0}, CurveCase{"Linear", 5, 100}));

}  // namespace
