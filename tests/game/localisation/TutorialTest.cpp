/*
 * Steps the tutorial at a fixed 60 frames per second and checks how its lines, text and finger
 * fade and how the lines change colour with the height of the head. The fixture builds the
 * tutorial without a level, so Show places the edges of the band by hand. HeadAt passes a height
 * to UpdateColor, which decides isGreen and isRed; Run then lets the colour change and the fades
 * play out before they are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "game/localisation/TutorialManager.h"
#include "game/localisation/TutorialScene.h"

namespace Reachling {
namespace {

using engine::Color;
using UI::TutorialManager;

// The game scene's tutorial shown for a character at the origin, its band from 2 to 3 units
// up.
class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() {
        engine.Module<engine::FontLibrary>().SetFolder(REACHLING_ASSETS_DIR "/fonts");
        tutorial = &UI::BuildTutorial(engine, REACHLING_ASSETS_DIR);
        engine.Tick(kFrame);
        // Remembered before the first showing, while no height has recoloured the lines yet.
        authored = tutorial->tutorialLines->color;
        head = &engine.CreateObject("Head").transform();
    }

    // The band's edges are set last, so nothing ShowTutorial does to these markers can move them
    // away from 2 and 3.
    void Show() {
        tutorial->Init();
        tutorial->ShowTutorial({0, 0});
        // Without a level there is no target to measure the band from.
        tutorial->perfectLength->SetPosition({0, 2, 0});
        tutorial->tooLong->SetPosition({0, 3, 0});
    }
    // Advances in whole frames, so the time played can exceed the request by up to about one
    // frame.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine.Tick(kFrame);
        }
    }
    // Runs no frame: the flags can be read straight away, but the colour needs a Run afterwards.
    void HeadAt(float y) {
        head->SetPosition({0, y, 0});
        tutorial->UpdateColor(*head);
    }
    float LinesAlpha() const { return tutorial->tutorialLines->color.a; }
    float TextAlpha() const { return tutorial->tutorialTMP->alpha; }
    float FingerAlpha() const { return tutorial->finger->alpha(); }

    static constexpr float kFrame = 1.0f / 60;
    engine::Engine engine;
    TutorialManager* tutorial = nullptr;
    engine::Transform* head = nullptr;
    Color authored;
};

TEST_F(TutorialTest, ShowingFadesEverythingInAndStartsTheFingerLoop) {
    Show();
    EXPECT_EQ(LinesAlpha(), 0);
    EXPECT_EQ(TextAlpha(), 0);
    EXPECT_EQ(FingerAlpha(), 0);
    Run(0.6f);
    EXPECT_FLOAT_EQ(LinesAlpha(), 1);
    EXPECT_FLOAT_EQ(TextAlpha(), 1);
    EXPECT_FLOAT_EQ(FingerAlpha(), 1);
    EXPECT_TRUE(tutorial->animateFinger);
}

TEST_F(TutorialTest, TheLinesTurnGreenInTheBandAndRedAboveIt) {
    // The three heights are applied one after another within a single showing, so a case describes
    // a path and not just its end point.
    struct Case {
        const char* what;
        float heights[3];
        bool green;
        bool red;
    };
    // The edges belong to the upper state: 2.0 is already green and 3.0 already red. Green stays
    // set once reached, so 2.5 then 3.0 ends with both flags, while 1.0 then 3.5 skips the band
    // and sets red alone.
    const Case cases[] = {
        {"below the band", {0.5f, 1.0f, 1.99f}, false, false},
        {"on the band's bottom", {1.0f, 2.0f, 2.0f}, true, false},
        {"stopping inside the band", {1.0f, 2.5f, 2.99f}, true, false},
        {"on the band's top", {2.5f, 3.0f, 3.0f}, true, true},
        {"straight past the band", {1.0f, 3.5f, 4.0f}, false, true},
    };
    for (const Case& c : cases) {
        // The cases share one tutorial, so a fresh showing has to clear the flags and colour left
        // by the case before.
        Show();
        Run(0.6f);
        for (float y : c.heights) {
            HeadAt(y);
        }
        Run(0.2f);
        EXPECT_EQ(tutorial->isGreen, c.green) << c.what;
        EXPECT_EQ(tutorial->isRed, c.red) << c.what;
        // Red is tested first because a path through the band ends with both flags set and must
        // show the red colour.
        Color expected = c.red     ? tutorial->snakeTooLongColor
                         : c.green ? tutorial->snakePerfectLengthColor
                                   : authored;
        Color lines = tutorial->tutorialLines->color;
        EXPECT_NEAR(lines.r, expected.r, 1e-3f) << c.what;
        EXPECT_NEAR(lines.g, expected.g, 1e-3f) << c.what;
    }
}

TEST_F(TutorialTest, ReleasingHidesItAndAMissShowsItAgainInTheAuthoredColour) {
    Show();
    Run(0.6f);
    // Above the band, so the lines are turning red when they are hidden and the next showing has a
    // colour to undo.
    HeadAt(3.5f);
    tutorial->HideTutorial();
    // A quick miss: shown again while the hide is still fading.
    Run(0.1f);
    Show();
    EXPECT_FALSE(tutorial->isGreen);
    EXPECT_FALSE(tutorial->isRed);
    EXPECT_NEAR(tutorial->tutorialLines->color.r, authored.r, 1e-3f);
    EXPECT_NEAR(tutorial->tutorialLines->color.g, authored.g, 1e-3f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(LinesAlpha(), 1) << "the old hide must not fade the new showing out";
    EXPECT_FLOAT_EQ(TextAlpha(), 1);
    EXPECT_FLOAT_EQ(FingerAlpha(), 1);

    tutorial->HideTutorial();
    Run(0.6f);
    EXPECT_EQ(LinesAlpha(), 0);
    EXPECT_EQ(TextAlpha(), 0);
    EXPECT_EQ(FingerAlpha(), 0);
    EXPECT_FALSE(tutorial->animateFinger);
}

TEST_F(TutorialTest, AReleaseBeforeTheFingerHasFadedInNeverStartsItsLoop) {
    Show();
    Run(0.1f);
    tutorial->HideTutorial();
    // Far longer than the fade-in would have taken, so a loop start still waiting behind the
    // cancelled fade would show up here.
    Run(2.0f);
    EXPECT_FALSE(tutorial->animateFinger);
    EXPECT_EQ(FingerAlpha(), 0);
}

}  // namespace
}  // namespace Reachling
