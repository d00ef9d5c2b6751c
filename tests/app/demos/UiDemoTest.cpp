/*
 * Renders the UI demo offscreen at a tall and a wide screen size and checks layout, widget state
 * and a few telling pixels. Each test sets the font folder, builds the demo, ticks once so that
 * layout is done, and then renders. The handles returned by BuildUiDemo lead to the widgets, whose
 * screen rectangles say which pixels to read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/demos/UiDemo.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using namespace app;

namespace {

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.03f) {
    // Alpha takes no part in the comparison; a channel may differ by the tolerance itself but not
    // by more.
    auto off = [&](float a, float b) { return std::fabs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
               << expected.r << ", " << expected.g << ", " << expected.b << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST(UiDemoTest, DrawsEveryPartAndSavesAScreenshot) {
    Engine engine(UiFixture::Config(750, 1624));
    engine.Module<FontLibrary>().SetFolder(REACHLING_ASSETS_DIR "/fonts");
    UiDemo demo = BuildUiDemo(engine);
    engine.Tick();
    OffscreenTarget target(750, 1624);
    ASSERT_TRUE(target.valid());
    target.Render(engine);
    EXPECT_TRUE(target.SavePng(ScreenshotPath("ui_demo.png")));

    ASSERT_EQ(demo.scripts.size(), 4u);
    for (const Ref<Text>& text : demo.scripts) {
        ASSERT_TRUE(text);
        // A single line for each script sample shows that its text fits the width without
        // wrapping.
        EXPECT_EQ(text->layout().lines().size(), 1u) << text->text;
    }
    // The ring is filled from twelve o'clock clockwise for 30%: 108 degrees.
    Rect ring = UiFixture::ScreenRect(*demo.radialFill->rectTransform());
    // Sine gives x and cosine gives y, so 0 degrees is the top and 90 the right, with y growing
    // upwards. A radius of 0.43 of the width lies a little inside the outer edge at 0.5, on the
    // ring's band.
    auto onRing = [&](float degreesClockwiseFromTop) {
        float a = degreesClockwiseFromTop * kDegToRad;
        float r = ring.width * 0.43f;
        return target.ReadPixel(static_cast<int>(ring.center().x + r * std::sin(a)),
                                static_cast<int>(ring.center().y + r * std::cos(a)));
    };
    // 50 and 100 degrees fall before the end of the fill at 108 and show its colour; 120 and 300
    // fall after it and show the track.
    EXPECT_TRUE(Near(onRing(50), {1, 0x9F / 255.0f, 0x43 / 255.0f, 1}));
    EXPECT_TRUE(Near(onRing(100), {1, 0x9F / 255.0f, 0x43 / 255.0f, 1}));
    EXPECT_TRUE(Near(onRing(120), {0x1B / 255.0f, 0x21 / 255.0f, 0x40 / 255.0f, 1}));
    EXPECT_TRUE(Near(onRing(300), {0x1B / 255.0f, 0x21 / 255.0f, 0x40 / 255.0f, 1}));

    // The white panel at half alpha lets the stripes through: a grey between them and white.
    Rect panel = UiFixture::ScreenRect(*demo.halfAlphaGroup->GetComponent<RectTransform>());
    Color seen = target.ReadPixel(static_cast<int>(panel.x + panel.width * 0.12f),
                                  static_cast<int>(panel.y + panel.height * 0.5f));
    // White at half alpha over a stripe of brightness s gives 0.5 + 0.5 × s, so these bounds
    // accept stripes between 0 and 0.4.
    EXPECT_GT(seen.r, 0.5f);
    EXPECT_LT(seen.r, 0.7f);

    EXPECT_EQ(demo.list->currentItem(), 2);
    EXPECT_FALSE(demo.lockedButton->IsInteractable());
    EXPECT_EQ(demo.halfAlphaGroup->alpha, 0.5f);
}

TEST(UiDemoTest, WideScreenKeepsTheWholeColumnInView) {
    Engine engine(UiFixture::Config(1536, 2048));
    engine.Module<FontLibrary>().SetFolder(REACHLING_ASSETS_DIR "/fonts");
    UiDemo demo = BuildUiDemo(engine);
    engine.Tick();
    OffscreenTarget target(768, 1024);  // drawn at half the screen's size
    ASSERT_TRUE(target.valid());
    target.Render(engine);
    EXPECT_TRUE(target.SavePng(ScreenshotPath("ui_demo_wide.png")));
    Rect item = UiFixture::ScreenRect(*demo.list->closestItem());
    EXPECT_GT(item.y, 0);
    // The rectangle is in screen pixels, not in those of the smaller target, so the middle is 1536
    // / 2 = 768.
    EXPECT_NEAR(item.center().x, 768, 0.5f);
}

}  // namespace
