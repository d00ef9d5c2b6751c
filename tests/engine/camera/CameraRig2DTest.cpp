/*
 * Runs a CameraRig2D inside a real Engine and checks where the camera ends up and how large its
 * view is. Tests add targets or change settings, advance the engine frame by frame with Run, then
 * read the camera back. They cover weighted averaging, blending targets in and out, smoothing,
 * size changes, resets and view bounds. Changes to targets show in the camera position only after
 * a tick, except through Reset, which applies them at once.
 */
#include "engine/camera/CameraRig2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/CameraBounds2D.h"
#include "engine/camera/CameraRigExtension.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Gives each test its own engine with one camera object at z = -10 and size 10, carrying the rig.
// The camera and rig pointers refer to components on an object created by the engine member, so
// they are not deleted here.
class CameraRig2DTest : public ::testing::Test {
protected:
    CameraRig2DTest() {
        GameObject& object = engine.CreateObject("Main Camera");
        object.transform().SetPosition({0, 0, -10});
        camera = &object.AddComponent<Camera>();
        camera->orthographicSize = 10;
        rig = &object.AddComponent<CameraRig2D>();
        // With zero smoothness the camera reaches its goal in a single tick, so tests can compare
        // exact positions after one frame. Tests about smoothing set their own values.
        rig->horizontalSmoothness = 0;
        rig->verticalSmoothness = 0;
    }

    // Creates a separate object to follow. The returned reference belongs to that object and must
    // not be used after the object is destroyed.
    Transform& Target(const std::string& name, Vector2 position) {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        return object.transform();
    }
    void Run(float seconds) {
        // The tests count one tick as 1/60 second. Rounding matters because 1 / 60.0f * 60 may
        // fall just below 1, and truncation would then run no frame at all.
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            engine.Tick();
        }
    }
    Vector3 CameraPosition() const { return camera->transform().position(); }

    Engine engine;
    Camera* camera = nullptr;
    CameraRig2D* rig = nullptr;
};

// The two influences are weights for x and y separately, so a target can pull on one axis more
// than on the other.
TEST_F(CameraRig2DTest, CentresOnTheInfluenceWeightedAverageOfTargetsPlusOffsets) {
    rig->AddTarget(Target("snake", {0, 0}), 1, 1);
    rig->AddTarget(Target("far", {10, 4}), 3, 1, 0, {0, 2});
    rig->AddTarget(Target("marker", {100, -50}), 0, 0);
    Run(1 / 60.0f);
    // x = (0 * 1 + 10 * 3) / 4, y = (0 * 1 + (4 + 2) * 1) / 2; the marker has no pull.
    EXPECT_NEAR(CameraPosition().x, 7.5f, 1e-4f);
    EXPECT_NEAR(CameraPosition().y, 3, 1e-4f);
    EXPECT_FLOAT_EQ(CameraPosition().z, -10);
}

// With a total weight of 0 on an axis there is no average to take, so that axis must keep its
// value: y stays 7 while x goes to 20. Removing all targets extends this to both axes.
TEST_F(CameraRig2DTest, AxisWithoutPullKeepsTheCameraWhereItIs) {
    camera->transform().SetPosition({2, 7, -10});
    rig->AddTarget(Target("special", {20, 30}), 1, 0);
    Run(1 / 60.0f);
    EXPECT_NEAR(CameraPosition().x, 20, 1e-4f);
    EXPECT_NEAR(CameraPosition().y, 7, 1e-4f);

    rig->RemoveAllTargets();
    Run(1 / 60.0f);
    EXPECT_NEAR(CameraPosition().x, 20, 1e-4f);
}

// FindTarget and target() hand out the live record, so writing to it changes the next tick without
// adding the target again.
TEST_F(CameraRig2DTest, InfluencesWrittenToARecordTakeEffect) {
    Transform& snake = Target("snake", {0, 0});
    rig->AddTarget(snake);
    rig->AddTarget(Target("boss", {10, 0}));
    Run(1 / 60.0f);
    EXPECT_NEAR(CameraPosition().x, 5, 1e-4f);
    // Turning to the boss: the character keeps its place in the list but loses its pull.
    rig->FindTarget(&snake)->horizontalInfluence = 0;
    Run(1 / 60.0f);
    EXPECT_NEAR(CameraPosition().x, 10, 1e-4f);
    // The snake now pulls from 0 + 1, giving (1 + 10) / 2 = 5.5.
    rig->target(0).offset = {1, 0};
    rig->target(0).horizontalInfluence = 1;
    Run(1 / 60.0f);
    EXPECT_NEAR(CameraPosition().x, 5.5f, 1e-4f);
}

// The blend runs from 0 to 1 over the duration and scales the influence, so a new target draws the
// camera over gradually instead of making it jump.
TEST_F(CameraRig2DTest, AddedTargetBlendsInOverItsDuration) {
    rig->AddTarget(Target("snake", {0, 0}));
    Transform& next = Target("next", {10, 0});
    CameraTarget2D& record = rig->AddTarget(next, 1, 1, 1.0f);
    EXPECT_FLOAT_EQ(record.blend(), 0);
    EXPECT_EQ(rig->FindTarget(&next), &record);
    Run(0.5f);
    EXPECT_NEAR(record.blend(), 0.5f, 1e-4f);
    // Half its pull: 10 * 0.5 / 1.5.
    EXPECT_NEAR(CameraPosition().x, 10 / 3.0f, 1e-3f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(record.blend(), 1);
    EXPECT_NEAR(CameraPosition().x, 5, 1e-4f);
    // The blend must stop at 1; if it kept growing, the camera would drift past the midpoint.
    Run(1);
    EXPECT_NEAR(CameraPosition().x, 5, 1e-4f);
}

TEST_F(CameraRig2DTest, RemovedTargetBlendsOutOverItsDurationThenIsForgotten) {
    rig->AddTarget(Target("snake", {0, 0}));
    Transform& extra = Target("extra", {10, 0});
    rig->AddTarget(extra);
    Run(1 / 60.0f);
    ASSERT_NEAR(CameraPosition().x, 5, 1e-4f);

    rig->RemoveTarget(&extra, 1.0f);
    // A leaving target can no longer be found by its transform, yet its record still counts and
    // pulls until its blend runs out.
    EXPECT_EQ(rig->FindTarget(&extra), nullptr);
    ASSERT_EQ(rig->targetCount(), 2);
    EXPECT_TRUE(rig->target(1).leaving());
    Run(0.5f);
    // At half blend the extra target weighs 0.5 against 1 for the snake: 10 * 0.5 / 1.5.
    EXPECT_NEAR(CameraPosition().x, 10 / 3.0f, 1e-3f);
    Run(0.5f);
    EXPECT_EQ(rig->targetCount(), 1);
    EXPECT_NEAR(CameraPosition().x, 0, 1e-4f);
}

TEST_F(CameraRig2DTest, RemovalWithoutDurationIsImmediateAndUnknownTargetsAreIgnored) {
    Transform& a = Target("a", {0, 0});
    Transform& b = Target("b", {4, 0});
    rig->AddTarget(a);
    rig->AddTarget(b);
    rig->RemoveTarget(&b);
    // Neither a transform that was never added nor a null pointer may disturb the list.
    rig->RemoveTarget(&Target("stranger", {1, 1}));
    rig->RemoveTarget(nullptr);
    ASSERT_EQ(rig->targetCount(), 1);
    EXPECT_EQ(rig->target(0).transform.Get(), &a);

    rig->AddTarget(b);
    // With a duration both records stay in the list while they blend out, although FindTarget
    // already misses them.
    rig->RemoveAllTargets(0.5f);
    EXPECT_EQ(rig->FindTarget(&a), nullptr);
    EXPECT_EQ(rig->targetCount(), 2);
    Run(0.5f);
    EXPECT_EQ(rig->targetCount(), 0);
}

TEST_F(CameraRig2DTest, TargetWhoseObjectIsDestroyedIsDropped) {
    Transform& doomed = Target("boss", {10, 0});
    rig->AddTarget(Target("snake", {0, 0}));
    rig->AddTarget(doomed);
    // The object goes away without RemoveTarget being called; the rig has to notice by the next
    // tick and stop averaging in its position.
    engine.DestroyImmediate(&doomed.gameObject());
    Run(1 / 60.0f);
    EXPECT_EQ(rig->targetCount(), 1);
    EXPECT_NEAR(CameraPosition().x, 0, 1e-4f);
}

TEST_F(CameraRig2DTest, MoveTargetReorders) {
    Transform& a = Target("a", {});
    Transform& b = Target("b", {});
    Transform& c = Target("c", {});
    rig->AddTarget(a);
    rig->AddTarget(b);
    // Keeping the address shows that moving reorders the records without relocating them, so
    // references returned by AddTarget stay usable.
    CameraTarget2D* last = &rig->AddTarget(c);
    rig->MoveTarget(2, 0);
    EXPECT_EQ(&rig->target(0), last);
    EXPECT_EQ(rig->target(1).transform.Get(), &a);
    EXPECT_EQ(rig->target(2).transform.Get(), &b);
    rig->MoveTarget(0, 2);
    EXPECT_EQ(rig->target(0).transform.Get(), &a);
    EXPECT_EQ(rig->target(2).transform.Get(), &c);
    // There is no index 5 in a list of three, so the call must leave the first target in place.
    rig->MoveTarget(0, 5);
    EXPECT_EQ(rig->target(0).transform.Get(), &a);
}

// The expected position mixes the camera's start (1, 2) with the target (6, 8): a followed axis
// takes the target's value, the other keeps the start.
struct FollowCase {
    const char* name;
    bool horizontal;
    bool vertical;
    Vector2 expected;
};

class CameraFollowTest : public CameraRig2DTest,
                         public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraFollowTest, MovesOnlyOnFollowedAxes) {
    const FollowCase& c = GetParam();
    camera->transform().SetPosition({1, 2, -10});
    rig->followHorizontal = c.horizontal;
    rig->followVertical = c.vertical;
    rig->AddTarget(Target("snake", {6, 8}));
    Run(0.5f);
    EXPECT_NEAR(CameraPosition().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(CameraPosition().y, c.expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Switches, CameraFollowTest,
                         ::testing::Values(FollowCase{"Both", true, true, {6, 8}},
                                           FollowCase{"HorizontalOnly", true, false, {6, 2}},
                                           FollowCase{"VerticalOnly", false, true, {1, 8}},
                                           FollowCase{"Neither", false, false, {1, 2}}),
                         [](const ::testing::TestParamInfo<FollowCase>& param) {
                             // Becomes part of the test's name, so GoogleTest requires it to be
                             // unique and made of letters and digits, without spaces.
                             return std::string(param.param.name);
                         });

// The smoothness acts as a time constant in seconds: after time t the remaining gap is exp(-t /
// smoothness) of the original.
TEST_F(CameraRig2DTest, SmoothingClosesTheGapExponentiallyWithoutOvershoot) {
    rig->horizontalSmoothness = 0.5f;
    rig->AddTarget(Target("snake", {10, 0}));
    Run(1 / 60.0f);
    // One frame is 1/60 second, and dividing by 0.5 gives the 1/30 in the exponent: about 0.33 of
    // the 10 units.
    EXPECT_NEAR(CameraPosition().x, 10 * (1 - std::exp(-1 / 30.0f)), 1e-4f);
    // After one time constant about two thirds of the way.
    Run(0.5f - 1 / 60.0f);
    EXPECT_NEAR(CameraPosition().x, 10 * (1 - std::exp(-1.0f)), 1e-3f);
    Run(5);
    EXPECT_LE(CameraPosition().x, 10);
    EXPECT_NEAR(CameraPosition().x, 10, 1e-3f);
}

TEST_F(CameraRig2DTest, SizeChangesOverItsDurationWithEaseInOutAndEndsExactly) {
    rig->UpdateSize(15, 1);
    EXPECT_TRUE(rig->isChangingSize());
    Run(0.25f);
    // InOutQuad turns a quarter of the time into 2 * 0.25 * 0.25 = 0.125 of the change, so the
    // size is about 10.6.
    EXPECT_NEAR(camera->orthographicSize, 10 + 5 * EaseProgress(Ease::InOutQuad, 0.25f), 1e-3f);
    EXPECT_LT(camera->orthographicSize, 12.5f - 1);  // slow start
    Run(0.25f);
    EXPECT_NEAR(camera->orthographicSize, 12.5f, 1e-3f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 15);
    EXPECT_FALSE(rig->isChangingSize());
    // Running on past the end must not move the size any further.
    Run(0.5f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 15);
}

TEST_F(CameraRig2DTest, NewSizeChangeStartsFromTheCurrentSize) {
    rig->UpdateSize(20, 1);
    Run(0.5f);
    float reached = camera->orthographicSize;
    // Replaces the change still under way. Its start is the size reached so far, about 15, not the
    // 10 the first change began from, so the view does not jump.
    rig->UpdateSize(8, 0.6f);
    Run(1 / 60.0f);
    EXPECT_LT(camera->orthographicSize, reached);
    EXPECT_GT(camera->orthographicSize, reached - 1);
    Run(0.6f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    // A duration of 0 takes effect inside the call; no tick is needed.
    rig->UpdateSize(11.5f, 0);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 11.5f);
    EXPECT_FALSE(rig->isChangingSize());
}

// Counts resets, to show the rig resets its extensions.
class ResetCounter : public Component, public CameraRigExtension {
public:
    void OnRigReset() override { ++resets; }
    int resets = 0;
};

TEST_F(CameraRig2DTest, ResetCentresAtOnceRestoresTheSizeAndResetsExtensions) {
    auto& counter = camera->gameObject().AddComponent<ResetCounter>();
    rig->horizontalSmoothness = 2;
    rig->verticalSmoothness = 2;
    rig->followVertical = false;
    rig->AddTarget(Target("snake", {4, 6}), 1, 1, 0, {1, 0});
    Transform& leaving = Target("leaving", {100, 0});
    rig->AddTarget(leaving);
    CameraTarget2D& entering = rig->AddTarget(Target("entering", {4, 6}), 1, 1, 3);
    rig->RemoveTarget(&leaving, 3);
    rig->UpdateSize(30, 2);
    Run(0.5f);
    // Makes sure the slow smoothing has left the camera well away from x = 5, so that the later
    // position can only come from the reset.
    ASSERT_GT(std::fabs(CameraPosition().x - 5), 0.1f);

    rig->Reset();
    // Blends finish: the leaving target is gone, the entering one pulls in full. The camera
    // is put on the targets on both axes, followed or not.
    EXPECT_EQ(rig->targetCount(), 2);
    EXPECT_FLOAT_EQ(entering.blend(), 1);
    // The snake pulls from 4 + 1 and the entering target from 4, so x is (5 + 4) / 2 = 4.5. The
    // leaving target at 100 would have shown clearly.
    EXPECT_NEAR(CameraPosition().x, 4.5f, 1e-4f);
    EXPECT_NEAR(CameraPosition().y, 6, 1e-4f);
    EXPECT_FLOAT_EQ(CameraPosition().z, -10);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
    EXPECT_FALSE(rig->isChangingSize());
    EXPECT_EQ(counter.resets, 1);
    // The change to 30 had time left when Reset was called; another second shows that it was
    // cancelled and does not resume.
    Run(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10);

    // With all three switches off, the extensions are not called again.
    rig->Reset(false, false, false);
    EXPECT_EQ(counter.resets, 1);
}

// The rig remembers the size from its creation. Neither a direct write to the camera nor
// UpdateSize alters what Reset returns to.
TEST_F(CameraRig2DTest, InitialSizeIsTheCamerasSizeWhenTheRigWasCreated) {
    EXPECT_FLOAT_EQ(rig->initialSize(), 10);
    camera->orthographicSize = 11.5f;
    rig->UpdateSize(14, 0);
    rig->Reset();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
}

TEST_F(CameraRig2DTest, BoundsKeepTheViewInsideTheLimits) {
    // Width over height is 0.5, which makes the view half as wide as it is high.
    engine.screen() = {1000, 2000};
    auto& bounds = camera->gameObject().AddComponent<CameraBounds2D>();
    bounds.useLeftBoundary = true;
    bounds.leftBoundary = 0;
    bounds.useBottomBoundary = true;
    bounds.bottomBoundary = -3;
    Transform& snake = Target("snake", {-20, -20});
    rig->AddTarget(snake);
    Run(1 / 60.0f);
    // Half the view is 10 high and 5 wide.
    EXPECT_NEAR(CameraPosition().x, 5, 1e-4f);
    EXPECT_NEAR(CameraPosition().y, 7, 1e-4f);

    bounds.useRightBoundary = true;
    bounds.rightBoundary = 6;
    Run(1 / 60.0f);
    // The limits 0 and 6 are closer together than the 10 units of view width, so both cannot hold
    // and the middle, 3, is used.
    EXPECT_NEAR(CameraPosition().x, 3, 1e-4f);  // narrower than the view: centred

    // Once the bounds are disabled the camera goes straight to the target, so the clamping left no
    // lasting effect on the rig.
    bounds.SetEnabled(false);
    Run(1 / 60.0f);
    EXPECT_NEAR(CameraPosition().x, -20, 1e-4f);
}

// Disabling stops the following but keeps the list of targets: after enabling, one tick is enough
// to reach the target added earlier.
TEST_F(CameraRig2DTest, DisabledRigLeavesTheCameraAlone) {
    rig->AddTarget(Target("snake", {5, 5}));
    rig->SetEnabled(false);
    Run(0.5f);
    EXPECT_NEAR(CameraPosition().x, 0, 1e-4f);
    rig->SetEnabled(true);
    Run(1 / 60.0f);
    EXPECT_NEAR(CameraPosition().x, 5, 1e-4f);
}

}  // namespace
