#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/camera/CameraRig2D.h"
#include "engine/render/Camera.h"
#include "game/levels/CameraController.h"

namespace Reachling::testing {
namespace {

class CameraFramingTest : public GameFixture {
protected:
    // One target at x = 10: the framed point is 5 beyond it, at x = 15.
    void SetUp() override { StartLevel({{0, 0}, {{{{10, 0}}, {10, 0}}}}); }

    // Frames the target from `distance` short of the framed point on a screen `width` wide.
    float ZoomFrom(float distance, int width) {
        engine.screen().width = width;
        levels->screenAdjusted = false;
        levels->currentZoomAmount = 0;
        levels->AdjustScreenAccordingToNextTarget({15 - distance, 0});
        return levels->currentZoomAmount;
    }
};

TEST_F(CameraFramingTest, FarTargetsZoomOutByDistanceOverTheScreensDivisor) {
    struct Case {
        float distance;
        int width;
        float zoom;
    };
    const Case cases[] = {
        {12.9f, 1080, 0},
        {13, 1080, 13 / 4.0f},
        {16, 1080, 16 / 3.0f},
        {12.2f, 1125, 0},
        {12.3f, 1125, 12.3f / 4},
        {16, 1125, 16 / 3.0f},
        {16.1f, 1125, 16.1f / 2.1f},
        {13.9f, 1536, 0},
        {14, 1536, 14 / 4.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ZoomFrom(c.distance, c.width), c.zoom, 1e-3f)
            << c.distance << " on " << c.width;
    }
}

TEST_F(CameraFramingTest, NearTargetAfterAZoomGoesBackToTheBaseSize) {
    engine::Camera& camera = *levels->camController->cam;
    float base = levels->camController->originalCamOrthoSize;
    ZoomFrom(16, 1080);
    Run(60);
    EXPECT_NEAR(camera.orthographicSize, base + 16 / 3.0f, 1e-3f) << "zoomed out over 0.9 s";
    levels->AdjustScreenAccordingToNextTarget({10, 0});
    EXPECT_FALSE(levels->screenAdjusted);
    EXPECT_EQ(levels->currentZoomAmount, 0);
    Run(60);
    EXPECT_NEAR(camera.orthographicSize, base, 1e-3f);
}

// A rebuild runs the camera's set-up while the character still stands at the old level's end;
// the first frame of the new level must already frame its start, not sweep back to it.
TEST_F(CameraFramingTest, RebuiltLevelStartsFramedOnTheCharacter) {
    engine::Transform& camera = levels->camController->transform();
    snake->transform().SetPosition({40, -3, 0});
    Run(30);
    levels->Init();
    Run(1);
    EXPECT_NEAR(camera.position().x, levels->camController->cameraRig->TargetsMidPoint().x, 1e-3f);
    EXPECT_EQ(camera.position().y, 0);
}

}  // namespace
}  // namespace Reachling::testing
