/*
 * Checks how an orthographic camera converts points between world, viewport and screen, and which
 * camera Camera::main returns as cameras are tagged, disabled and destroyed. The fixture starts
 * the engine with a fixed 400 x 800 screen, so the expected pixels can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // Static because the constructor calls it while initialising, before the engine member exists.
    static EngineConfig Config() {
        EngineConfig config;
        config.screen = {400, 800};
        return config;
    }
    CameraTest() : engine(Config()) {}

    Camera& MakeCamera(const char* name, Vector3 position, float size) {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        auto& camera = object.AddComponent<Camera>();
        // Half the visible height in world units; the width follows from the screen's aspect.
        camera.orthographicSize = size;
        return camera;
    }

    Engine engine;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
    // Size 5 on a 400 x 800 screen: 10 units tall, 5 wide, 80 pixels per unit.
    Camera& camera = MakeCamera("Camera", {3, -2, -10}, 5);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    const Case cases[] = {
        {{3, -2, 0}, {200, 400, 10}},    // the centre
        {{0.5f, -7, 0}, {0, 0, 10}},     // bottom-left corner is the origin
        {{5.5f, 3, 5}, {400, 800, 15}},  // top-right
        {{4, -1, -10}, {280, 480, 0}},   // z is the distance in front of the camera
    };
    // Each row is checked in both directions, so the two conversions must be inverses, depth
    // included. For the last row, one unit right and up of the centre is 200 + 80 = 280 and 400 +
    // 80 = 480.
    for (const Case& c : cases) {
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
    }
    // Viewport (0, 1) is the top-left corner: x = 3 - 2.5 = 0.5, y = -2 + 5 = 3, and depth 10 from
    // z = -10 gives 0.
    ExpectNear(camera.ViewportToWorldPoint({0, 1, 10}), {0.5f, 3, 0});
    ExpectNear(camera.WorldToViewportPoint({5.5f, -7, 0}), {1, 0, 10});
}

TEST_F(CameraTest, FollowsTheScreenSizeAndOrthographicSize) {
    Camera& camera = MakeCamera("Camera", {0, 0, -10}, 5);
    // Both values change after the camera was made, so it has to work from the current ones. The
    // square screen gives aspect 1, and half a height of 2 puts the top-right corner at (2, 2).
    engine.screen() = {800, 800};
    camera.orthographicSize = 2;
    ExpectNear(camera.ScreenToWorldPoint({800, 800, 10}), {2, 2, 0});
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera("First", {}, 5);
    Camera& tagged = MakeCamera("Tagged", {}, 5);
    // With no tagged camera, the one created first is returned.
    EXPECT_EQ(Camera::main(), &first);
    tagged.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    // A disabled camera loses its preference despite the tag, and the untagged one takes over.
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again so that destroying it removes a usable camera; `first` is still inactive,
    // which leaves null.
    tagged.SetEnabled(true);
    engine.DestroyImmediate(&tagged.gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}
