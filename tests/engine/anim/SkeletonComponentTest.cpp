/*
 * Exercises skeletons as engine components: in the world, on a UI canvas, followed by other
 * objects and loaded from files. Engine ticks advance the player and pose its bones, the render
 * module then gathers the mesh into a draw list, and some tests go on to render that list
 * offscreen and read pixels. The shared fixture supplies an arm whose square sits one unit from
 * the joint, so expected positions follow from the angle by sine and cosine. Tests that expect log
 * messages silence stderr and count through a sink, both of which they must undo, since the log is
 * shared by the whole process.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonSystem.h"
#include "engine/anim/TestSkeletons.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/AssetFaults.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

// An arm that turns a quarter in "spin" and carries a white half-unit square on its tip, one
// unit out, in a red slot.
constexpr const char* kArm = R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}, {"name": "tip", "parent": "arm", "position": [1, 0]}],
    "slots": [{"name": "box", "bone": "tip", "color": "#FF0000", "attachment": "square",
               "attachments": {"square": {"shapes": [{"type": "roundedRect", "size": [0.5, 0.5]}]}}}],
    "animations": {
        "spin": {"channels": [{"bone": "arm", "rotation": [[0, 0], [1, 90]]}]},
        "rest": {"duration": 1}
    }
})";

// The expected times are given as a number of frames times this length, so they hold as long as
// one engine tick lasts 1/60 s.
constexpr float kStep = 1.0f / 60;

class SkeletonComponentTest : public ::testing::Test {
protected:
    static EngineConfig Config() {
        EngineConfig config;
        config.screen = {200, 400, -1};
        return config;
    }

    Engine engine{Config()};
    std::shared_ptr<const SkeletonData> data = test::ParseSkeleton(kArm);

    // The arm loops "spin" from the moment it is made, turning 1.5 degrees a frame. The engine
    // owns the object; the reference is only for the test's use.
    SkeletonAnimation& MakeArm(Vector3 position = {}) {
        GameObject& object = engine.CreateObject("arm");
        object.transform().SetPosition(position);
        auto& skeleton = object.AddComponent<SkeletonAnimation>();
        skeleton.SetSkeletonData(data, "spin", true);
        return skeleton;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick();
        }
    }
    // Needs an animation on track 0, because GetCurrent returns null for an empty track.
    static float Time(const SkeletonPlayer& player) { return player.state().GetCurrent(0)->time; }
    // Gathers the scene's draw items without rendering them, so mesh checks need neither a camera
    // nor a target.
    const DrawList& Drawn() { return engine.Module<RenderModule>().Gather(engine); }
    // The main camera, ten units out and five up and down, over black.
    Camera& MakeCamera() {
        GameObject& object = engine.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition({0, 0, -10});
        auto& camera = object.AddComponent<Camera>();
        // Half the view's height is 5 units, so 400 pixels show 10 units: 40 pixels per unit, with
        // 5 units across the 200 pixel width.
        camera.orthographicSize = 5;
        camera.backgroundColor = Color::Black();
        return camera;
    }
};

TEST_F(SkeletonComponentTest, WorldSkeletonIsPosedEachFrameAndDrawnThroughItsTransform) {
    SkeletonAnimation& arm = MakeArm({2, 1, 0});
    arm.SetSortingLayerName("Snake");
    arm.sortingOrder = 3;
    Run(30);
    EXPECT_NEAR(Time(arm), 30 * kStep, 1e-5);

    const DrawList& list = Drawn();
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.sortingLayer, engine.Module<RenderModule>().sortingLayers().FindId("Snake"));
    EXPECT_EQ(item.sortingOrder, 3);
    // A shape has plain vertex colours and no image, unlike a sprite attachment.
    EXPECT_EQ(item.texture, nullptr);
    EXPECT_EQ(item.vertexCount, 5u);  // a sharp square as a fan around its centre
    // Half a second into the spin the arm has turned 45°; the square's centre is at its tip.
    Vector2 centre = list.vertices()[item.firstVertex].position;
    EXPECT_NEAR(centre.x, 2 + std::cos(45 * kDegToRad), 1e-4);
    EXPECT_NEAR(centre.y, 1 + std::sin(45 * kDegToRad), 1e-4);
    EXPECT_EQ(list.vertices()[item.firstVertex].color, Color(1, 0, 0, 1));

    Bounds box = arm.bounds();
    EXPECT_NEAR(box.center.x, centre.x, 1e-4);
    // A square of side 0.5 turned by 45 degrees reaches half its diagonal to each side: 0.25 × √2,
    // about 0.354. Bounds taken from the unturned square would give 0.25.
    EXPECT_NEAR(box.extents.x, 0.25f * std::sqrt(2.0f), 1e-4);
}

// Seconds a skeleton has played after one second of frames.
struct SpeedCase {
    const char* label;
    float engineTimeScale;
    float skeletonTimeScale;
    bool unscaledTime;
    float played;
};

class SkeletonSpeed : public SkeletonComponentTest,
                      public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SkeletonSpeed, FrameTimeFollowsTheChosenClockAndTimeScale) {
    const SpeedCase& c = GetParam();
    SkeletonAnimation& arm = MakeArm();
    arm.timeScale = c.skeletonTimeScale;
    arm.unscaledTime = c.unscaledTime;
    engine.SetTimeScale(c.engineTimeScale);
    Run(60);
    // The expected value is the chosen clock's speed times the skeleton's own scale. The last case
    // expects 3 although "spin" lasts one second, so an entry's time runs on across passes and
    // does not wrap.
    EXPECT_NEAR(Time(arm), c.played, 1e-4) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonSpeed,
    ::testing::Values(SpeedCase{"plain", 1, 1, false, 1},
                      SpeedCase{"skeleton twice as fast", 1, 2, false, 2},
                      SpeedCase{"game slowed to half", 0.5f, 1, false, 0.5f},
                      SpeedCase{"game paused", 0, 1, false, 0},
                      SpeedCase{"game paused, skeleton on real time", 0, 1, true, 1},
                      SpeedCase{"real time still takes the skeleton's scale", 0, 3, true, 3}));

TEST_F(SkeletonComponentTest, DisabledSkeletonNeitherAdvancesNorDraws) {
    SkeletonAnimation& arm = MakeArm();
    Run(10);
    arm.SetEnabled(false);
    Run(20);
    EXPECT_NEAR(Time(arm), 10 * kStep, 1e-5);
    EXPECT_TRUE(Drawn().empty());
    arm.SetEnabled(true);
    Run(5);
    // 10 + 5 frames: the 20 that passed while the component was disabled are not made up for
    // afterwards.
    EXPECT_NEAR(Time(arm), 15 * kStep, 1e-5);
}

TEST_F(SkeletonComponentTest, ColourAndMaterialTintTheWholeSkeleton) {
    SkeletonAnimation& arm = MakeArm();
    arm.color = {0.5f, 1, 1, 1};
    arm.SetAlpha(0.5f);
    arm.material().color = {1, 1, 1, 0.5f};
    Run(1);
    const DrawList& list = Drawn();
    ASSERT_EQ(list.size(), 1u);
    // Slot, skeleton and material colours multiply channel by channel. Red is 1 × 0.5 × 1 = 0.5
    // and alpha is 1 × 0.5 × 0.5 = 0.25, while green and blue stay 0 because the slot has none.
    EXPECT_EQ(list.vertices()[0].color, Color(0.5f, 0, 0, 0.25f));

    arm.SetAlpha(0);
    Run(1);
    // At zero alpha the skeleton submits no item at all, which saves drawing an invisible mesh.
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(SkeletonComponentTest, SwitchingByNameKeepsAPlayingAnimationAndClearsOnEmpty) {
    SkeletonAnimation& arm = MakeArm();
    Run(10);
    arm.SetAnimationName("spin");
    EXPECT_NEAR(Time(arm), 10 * kStep, 1e-5)
        << "the same animation with the same loop flag goes on";
    // The loop flag is set before the call because the switch by name compares it with the playing
    // entry and hands it to the new one.
    arm.loop = false;
    arm.SetAnimationName("spin");
    EXPECT_FLOAT_EQ(Time(arm), 0) << "a different loop flag restarts it";
    EXPECT_FALSE(arm.state().GetCurrent(0)->loop);
    arm.SetAnimationName("rest");
    EXPECT_EQ(arm.AnimationName(), "rest");
    arm.SetAnimationName("");
    // An empty name stops playback and is not looked up as an animation.
    EXPECT_EQ(arm.AnimationName(), "");
}

TEST_F(SkeletonComponentTest, BoneFollowerRidesTheBoneThroughTheSkeletonsTransform) {
    SkeletonAnimation& arm = MakeArm({1, 0, 0});
    arm.transform().SetRotation(Quaternion::Euler(0, 0, 90));
    GameObject& marker = engine.CreateObject("marker");
    marker.transform().SetPosition({0, 0, 5});
    auto& follower = marker.AddComponent<BoneFollower>();
    follower.skeleton = &arm;
    follower.boneName = "tip";
    Run(30);  // the arm has turned 45° inside a skeleton turned 90°
    Vector3 p = marker.transform().position();
    // The two turns add up to 135 degrees, so the tip is at 1 + cos 135° across and sin 135° up,
    // about (0.293, 0.707). The expectations write the same values with 45 degrees.
    EXPECT_NEAR(p.x, 1 - std::sin(45 * kDegToRad), 1e-4);
    EXPECT_NEAR(p.y, std::cos(45 * kDegToRad), 1e-4);
    // The follower takes x and y from the bone but keeps the depth the marker had.
    EXPECT_FLOAT_EQ(p.z, 5);
    EXPECT_NEAR(marker.transform().eulerAngles().z, 135, 1e-2);

    Vector3 tip;
    ASSERT_TRUE(arm.FindBoneWorldPosition("tip", tip));
    // Asking the skeleton directly must agree with where the follower put its marker; the lookup
    // reports an unknown bone by returning false.
    EXPECT_NEAR(tip.x, p.x, 1e-4);
    EXPECT_NEAR(tip.y, p.y, 1e-4);
    EXPECT_FALSE(arm.FindBoneWorldPosition("elbow", tip));
}

TEST_F(SkeletonComponentTest, BoneFollowerOfAMissingBoneStaysAndWarnsOnce) {
    SkeletonAnimation& arm = MakeArm();
    GameObject& marker = engine.CreateObject("marker");
    marker.transform().SetPosition({3, 3, 0});
    auto& follower = marker.AddComponent<BoneFollower>();
    follower.skeleton = &arm;
    follower.boneName = "elbow";
    int warnings = 0;
    Log::SetStderrEnabled(false);
    int sink = Log::AddSink([&](LogLevel level, std::string_view, std::string_view) {
        // Other log levels are let through without being counted, so unrelated messages cannot
        // upset the result.
        warnings += level == LogLevel::Warning ? 1 : 0;
    });
    Run(5);
    Log::RemoveSink(sink);
    Log::SetStderrEnabled(true);
    // Five frames look for the missing bone, but the warning comes once and not every frame.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(marker.transform().position(), Vector3(3, 3, 0));
}

// A broken skeleton or sprite image is a packaging fault: reported once, to stop the run.
TEST_F(SkeletonComponentTest, SystemLoadsEachFileOnceAndReportsABadOneOnceAsAnAssetFault) {
    auto folder = TempPath("reachling_anim_test");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "good.json") << kArm;
    // The only bone names itself as its parent, so the file is valid JSON but not a valid
    // skeleton.
    std::ofstream(folder / "bad.json") << R"({"bones": [{"name": "root", "parent": "root"}]})";
    // No file called missing.png is written, so the skeleton parses and its image fails to open.
    std::ofstream(folder / "no_image.json")
        << R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
        "attachment": "tile", "attachments": {"tile": {"sprite": "missing.png", "size": [1, 1]}}}]})";
    // Here the sprite names a file that does exist but holds JSON, which separates a failed decode
    // from a failed open.
    std::ofstream(folder / "not_image.json")
        << R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
        "attachment": "tile", "attachments": {"tile": {"sprite": "good.json", "size": [1, 1]}}}]})";
    SkeletonSystem& system = engine.Module<SkeletonSystem>();

    auto first = system.Load((folder / "good.json").string());
    ASSERT_NE(first, nullptr);
    // The second load returns the same object, so every user of a file shares one set of data.
    EXPECT_EQ(system.Load((folder / "good.json").string()), first);

    struct Case {
        const char* file;
        std::string fault;
    };
    const Case cases[] = {
        {"bad.json", (folder / "bad.json").string() + ": bones[0].parent: no bone named \"root\""},
        {"no_image.json",
         (folder / "missing.png").string() + ": cannot open: No such file or directory"},
        {"not_image.json", (folder / "good.json").string() + ": not an image file"},
    };
    Log::SetStderrEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Only the first fault is read below, so one left from the previous case would hide the
        // one this case raises.
        AssetFaults::Clear();
        int errors = 0;
        int sink = Log::AddSink([&](LogLevel level, std::string_view, std::string_view) {
            errors += level == LogLevel::Error;
        });
        // The second round repeats the same fault, and the error count must stay at one.
        for (int twice = 0; twice < 2; ++twice) {
            // A file that fails to parse has nothing to attach. For the image cases the skeleton
            // is also put on a component, so the count covers loading and use together.
            if (auto skeleton = system.Load((folder / c.file).string())) {
                engine.CreateObject("sprite").AddComponent<SkeletonAnimation>().SetSkeletonData(
                    skeleton);
            }
        }
        Log::RemoveSink(sink);
        EXPECT_EQ(errors, 1);
        // Only the start is compared, which leaves room for further text after the expected
        // message.
        EXPECT_EQ(AssetFaults::first().substr(0, c.fault.size()), c.fault);
    }
    Log::SetStderrEnabled(true);
    // Faults are kept outside the engine object, so these deliberate ones are cleared before other
    // tests run.
    AssetFaults::Clear();
    std::filesystem::remove_all(folder);
}

TEST_F(SkeletonComponentTest, OffscreenPictureShowsTheSkeletonWhereItIs) {
    Camera& camera = MakeCamera();
    SkeletonAnimation& arm = MakeArm({-1, 2, 0});
    // "rest" has no channels, so the arm keeps its setup pose and the picture does not depend on
    // how long it has run.
    arm.SetAnimationName("rest");  // the square stays one unit right of the object
    Run(1);

    OffscreenTarget target(200, 400);
    ASSERT_TRUE(target.valid());
    target.Render(engine);
    auto at = [&](Vector2 world) {
        Vector3 p = camera.WorldToScreenPoint(world);
        return target.ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The square's centre is at (0, 2) and it reaches 0.25 to each side. (0.2, 2.2) is therefore
    // still inside, while 0.4 is outside. The last point is the object's own origin, where nothing
    // is drawn.
    EXPECT_EQ(at({0, 2}), Color(1, 0, 0, 1));
    EXPECT_EQ(at({0.2f, 2.2f}), Color(1, 0, 0, 1));
    EXPECT_EQ(at({0.4f, 2}), Color(0, 0, 0, 1));
    EXPECT_EQ(at({-1, 2}), Color(0, 0, 0, 1));
}

TEST_F(SkeletonComponentTest, ASlotsEdgeFringeStaysUnderTheSlotsInFrontOfIt) {
    // A small black square wholly behind a large white one: nothing of it may show.
    auto layered = test::ParseSkeleton(R"({"bones": [{"name": "root"}], "slots": [
        {"name": "back", "bone": "root", "attachment": "a", "attachments": {"a": {"shapes": [
            {"type": "roundedRect", "size": [0.4, 0.4], "fill": "#000000"}]}}},
        {"name": "front", "bone": "root", "attachment": "a", "attachments": {"a": {"shapes": [
            {"type": "roundedRect", "size": [2, 2], "fill": "#FFFFFF"}]}}}]})");
    ASSERT_NE(layered, nullptr);
    Camera& camera = MakeCamera();
    engine.CreateObject("layered").AddComponent<SkeletonAnimation>().SetSkeletonData(layered);
    Run(1);

    OffscreenTarget target(200, 400);
    ASSERT_TRUE(target.valid());
    target.Render(engine);
    // The row at y = 0.1 crosses the black square, which ends at x = ±0.2. A step of 0.025 units
    // is one pixel at 40 pixels per unit, so an edge one pixel wide cannot slip between samples.
    // The scan stops at ±0.8 to stay clear of the white square's own edges at ±1.
    for (float x = -0.8f; x <= 0.8f; x += 0.025f) {
        Vector3 p = camera.WorldToScreenPoint({x, 0.1f});
        EXPECT_EQ(target.ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)), Color::White())
            << "at x = " << x;
    }
}

TEST_F(SkeletonComponentTest, SpriteAttachmentDrawsItsRegionOfTheImage) {
    // A 4 × 2 image: green on top; below, red on the left and blue on the right.
    auto folder = TempPath("reachling_anim_sprite_test");
    std::filesystem::create_directories(folder);
    const uint8_t pixels[] = {0,   255, 0,   255, 0,   255, 0, 255, 0,   255, 0,
                              255, 0,   255, 0,   255, 255, 0, 0,   255, 255, 0,
                              0,   255, 0,   0,   255, 255, 0, 0,   255, 255};
    // Rows are given from the top, four bytes per pixel, so the stride is 4 × 4 = 16 bytes.
    ASSERT_TRUE(stbi_write_png((folder / "tiles.png").string().c_str(), 4, 2, 4, pixels, 16));
    std::ofstream(folder / "sprite.json")
        << R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
        "attachment": "tile", "attachments": {"tile": {"sprite": "tiles.png", "region": [2, 0, 2, 1], "size": [1, 1]}}}]})";
    auto sprite = engine.Module<SkeletonSystem>().Load((folder / "sprite.json").string());
    ASSERT_NE(sprite, nullptr);

    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().backgroundColor = Color::Black();
    engine.CreateObject("tile").AddComponent<SkeletonAnimation>().SetSkeletonData(sprite);
    Run(1);

    const DrawList& list = Drawn();
    ASSERT_EQ(list.size(), 1u);
    ASSERT_NE(list.items()[0].texture, nullptr);
    // The region is [x, y, width, height] in pixels with y counted from the bottom, so it picks
    // the blue pair. Its corners are (2/4, 0/2) = (0.5, 0) and (4/4, 1/2) = (1, 0.5); vertices 0
    // and 2 are opposite corners.
    EXPECT_EQ(list.vertices()[0].uv, Vector2(0.5f, 0));
    EXPECT_EQ(list.vertices()[2].uv, Vector2(1, 0.5f));
    OffscreenTarget target(200, 400);
    target.Render(engine);
    // The image is filtered: the green row above the one-texel-high region may bleed in by a
    // hair, no more.
    Color centre = target.ReadPixel(100, 200);
    EXPECT_EQ(centre.r, 0);
    EXPECT_LT(centre.g, 0.03f);
    EXPECT_GT(centre.b, 0.97f);
    EXPECT_EQ(centre.a, 1);
    std::filesystem::remove_all(folder);
}

TEST_F(SkeletonComponentTest, UiSkeletonDrawsInItsCanvasScaledAndFadedByItsGroup) {
    Canvas& canvas = Canvas::CreateObject(engine, "Canvas");
    RectTransform& holder = RectTransform::CreateObject(engine, "finger", &canvas.transform());
    holder.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& graphic = holder.gameObject().AddComponent<SkeletonGraphic>();
    graphic.SetSkeletonData(data, "rest", true);
    // Skeleton units are tiny on a canvas; this makes one of them 200 canvas units, and the
    // canvas's scale factor then turns those into pixels.
    graphic.scale = 200;
    graphic.color = {1, 1, 1, 0.5f};
    // A skeleton on a canvas does not take pointer hits unless it is asked to.
    EXPECT_FALSE(graphic.raycastTarget);
    Run(1);

    const DrawList& list = Drawn();
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.space, DrawSpace::Screen);
    // The group's 0.5 and the graphic's own 0.5 multiply to an alpha of 0.25, and the slot's red
    // is untouched.
    EXPECT_EQ(list.vertices()[item.firstVertex].color, Color(1, 0, 0, 0.25f));
    // The half-unit square is 100 canvas units wide, 200 units right of the rectangle's pivot.
    float pixels = canvas.scaleFactor();
    Vector2 centre = list.vertices()[item.firstVertex].position;
    Vector2 corner = list.vertices()[item.firstVertex + 1].position;
    Vector3 pivot = holder.transform().position();
    EXPECT_NEAR(centre.x - pivot.x, 200 * pixels, 1e-3);
    // From the centre to a corner is half the width: 0.5 × 200 / 2 = 50 canvas units.
    EXPECT_NEAR(std::fabs(corner.x - centre.x), 50 * pixels, 1e-3);

    // The pose changes the mesh: a turned arm moves the square up.
    graphic.SetAnimationName("spin");
    Run(30);
    // After half a second the arm stands at 45 degrees and the square is 200 × sin 45°, about 141
    // canvas units, above the pivot. In the "rest" pose it was level with the pivot, so 100
    // separates the two clearly.
    EXPECT_GT(Drawn().vertices()[Drawn().items()[0].firstVertex].position.y,
              pivot.y + 100 * pixels);
}

}  // namespace
