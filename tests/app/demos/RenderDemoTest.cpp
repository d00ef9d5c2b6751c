/*
 * Builds the render demo in the active scene, ticks once and saves the offscreen picture. A draw
 * list of more than 20 items then guards against panels that were built but submit nothing to
 * draw.
 */
#include <gtest/gtest.h>

#include "app/demos/RenderDemo.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderModule.h"

using namespace engine;
using namespace app;

TEST(RenderDemo, BuildsEveryPanelAndSavesAScreenshot) {
    EngineConfig config;
    config.screen = {450, 975};
    Engine engine(config);
    BuildRenderDemo(engine.activeScene(), REACHLING_ASSETS_DIR);
    engine.Tick();
    OffscreenTarget target(450, 975);
    ASSERT_TRUE(target.valid());
    target.Render(engine);
    EXPECT_TRUE(target.SavePng(ScreenshotPath("render_demo.png")));
    EXPECT_GT(engine.Module<RenderModule>().drawList().size(), 20u);
}
