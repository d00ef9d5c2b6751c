/*
 * Sets up camera parts on a bare engine and steps frames by hand, so each effect can be tied to
 * the frame in which it happens. The controller is checked for the sibling components it finds and
 * for switching bloom off, the parallax for the depth and drift it gives a background, and the
 * mover for its speed and end point. The shipped bloom file is loaded as well, to keep its values
 * in a usable range.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBounds2D.h"
#include "engine/camera/CameraRig2D.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "game/levels/CameraController.h"
#include "game/levels/CameraMover.h"
#include "game/levels/Parallaxing.h"

namespace Reachling {
namespace {

using engine::Vector3;

TEST(CameraPiecesTest, ControllerFindsItsPartsAndSwitchesBloomOffOnTheFirstFrame) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateObject("Main Camera");
    object.AddComponent<engine::Camera>();
    auto& rig = object.AddComponent<engine::CameraRig2D>();
    auto& bounds = object.AddComponent<engine::CameraBounds2D>();
    auto& parallax = object.AddComponent<Parallaxing>();
    auto& bloom = object.AddComponent<engine::BloomEffect>();
    // The controller goes on last: its references are checked before any tick, so they are filled
    // from components already on the object.
    auto& controller = object.AddComponent<CameraController>();
    EXPECT_EQ(controller.cameraRig.Get(), &rig);
    EXPECT_EQ(controller.cameraRigBounds.Get(), &bounds);
    EXPECT_EQ(controller.parallaxing.Get(), &parallax);
    EXPECT_EQ(controller.bloom.Get(), &bloom);
    EXPECT_TRUE(bloom.enabled());
    engine.Tick();
    EXPECT_FALSE(bloom.enabled());
    EXPECT_FALSE(object.GetComponent<engine::Camera>()->View().bloom);
    controller.EnableBloom(true);
    EXPECT_TRUE(object.GetComponent<engine::Camera>()->View().bloom);
}

TEST(CameraPiecesTest, TheShippedBloomLookLoads) {
    engine::BloomSettings look;
    engine::SettingsResult loaded =
        engine::LoadSettings(REACHLING_ASSETS_DIR "/world/camera_bloom.json", look);
    ASSERT_TRUE(loaded) << loaded.error;
    // Only ranges are checked, so the look can be retuned within them without touching this test.
    EXPECT_GT(look.threshold, 0);
    EXPECT_LT(look.threshold, 1);
    EXPECT_GE(look.downsample, 1);
}

TEST(CameraPiecesTest, ParallaxGivesEachLayerItsDepthAndItsShareOfTheCameraMove) {
    engine::Engine engine;
    engine::GameObject& camera = engine.CreateObject("Main Camera");
    auto& parallax = camera.AddComponent<Parallaxing>();
    parallax.smoothing = 60;  // the whole way in one frame of 1/60 s
    struct Case {
        int layer;
        float z;
    };
    // Layer 0 keeps the z of 0.5 the object was placed at; the other rows have theirs replaced
    // according to layer.
    const Case cases[] = {{11, 0}, {12, 5}, {13, 4}, {14, 3}, {0, 0.5f}};
    std::vector<engine::Transform*> objects;
    for (const Case& c : cases) {
        engine::GameObject& b = engine.CreateObject("Background");
        b.SetLayer(c.layer);
        b.transform().SetPosition({1, 2, 0.5f});
        parallax.SortBackgroundObjects(b.transform());
        EXPECT_FLOAT_EQ(b.transform().position().z, c.z) << "layer " << c.layer;
        objects.push_back(&b.transform());
    }
    engine.Tick();
    parallax.StartParallaxing();
    camera.transform().SetPosition({0.1f, 0, 0});
    engine.Tick();
    for (size_t i = 0; i < objects.size(); ++i) {
        // An object drifts by the camera's move times its own z: with 0.1 of camera move, z = 5
        // goes from 1 to 1.5 and z = 0.5 to 1.05.
        EXPECT_NEAR(objects[i]->position().x, 1 + 0.1f * cases[i].z, 1e-4f)
            << "layer " << cases[i].layer;
    }
    parallax.Init();
    EXPECT_TRUE(parallax.backgrounds.empty());
    EXPECT_FALSE(parallax.startParallaxing);
}

TEST(CameraPiecesTest, MoverSlidesToThePointPlusItsOffsetAtItsSpeed) {
    engine::Engine engine;
    auto& mover = engine.CreateObject("Mover").AddComponent<CameraMover>();
    // The offset adds 4 to x, so the slide ends at 10; the y of 3 is not followed.
    mover.Move({6, 3, 0});  // 10 units at 10 per second
    for (int i = 0; i < 30; ++i) {
        engine.Tick();
    }
    float halfway = mover.transform().position().x;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 10) << "a second's move is still under way after half a second";
    EXPECT_EQ(mover.transform().position().y, 0);
    // 30 + 31 = 61 frames of 1/60 s, one more than the second the move takes.
    for (int i = 0; i < 31; ++i) {
        engine.Tick();
    }
    EXPECT_FLOAT_EQ(mover.transform().position().x, 10);
}

}  // namespace
}  // namespace Reachling
