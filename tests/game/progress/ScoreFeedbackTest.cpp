/*
 * Checks what the player sees and hears for each hit: the word, the points, the combo display, the
 * sound and its pitch. Every test feeds hits straight into the score display and runs frames until
 * a fade or a hide is due. The plain word and the combo share the screen, so one has to be hidden
 * while the other shows, and the timing tests make sure an older hit's hide does not reach a newer
 * hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/progress/ScreensFixture.h"
#include "game/targets/ScoreUI.h"

namespace Reachling::testing {
namespace {

using UI::ScoreUI;

TEST(ScoreFeedbackTest, ComboPitchRisesByStepsUpToItsCap) {
    ScreensFixture f;
    ScoreUI& score = *f.screens.score;
    score.perfectComboHitPitchIncrement = 0.1f;
    score.perfectComboHitMaxPitch = 1.35f;
    struct Hit {
        HitResult result;
        int combo;
        const char* sound;
        float pitch;
    };
    // The second perfect hit in a row starts the combo sound at pitch 1, and each further one adds
    // 0.1: combo 5 gives 1 + 3 * 0.1 = 1.3, and combo 6 would give 1.4 but stops at 1.35. Another
    // rating or a new first perfect hit goes back to 1.
    const Hit hits[] = {
        {HitResult::Perfect, 1, "PerfectHit", 1},
        {HitResult::Perfect, 2, "PerfectComboHit", 1},
        {HitResult::Perfect, 3, "PerfectComboHit", 1.1f},
        {HitResult::Perfect, 4, "PerfectComboHit", 1.2f},
        {HitResult::Perfect, 5, "PerfectComboHit", 1.3f},
        {HitResult::Perfect, 6, "PerfectComboHit", 1.35f},
        {HitResult::Perfect, 7, "PerfectComboHit", 1.35f},
        {HitResult::Great, 0, "GreatHit", 1},
        {HitResult::Perfect, 1, "PerfectHit", 1},
        {HitResult::Perfect, 2, "PerfectComboHit", 1},
        {HitResult::Good, 0, "GoodHit", 1},
    };
    // All hits go through one display in order, so a pitch or a canvas left over from the hit
    // before would be caught.
    for (size_t i = 0; i < std::size(hits); ++i) {
        score.ShowHitText(hits[i].result, 3, hits[i].combo);
        EXPECT_EQ(score.lastSound(), hits[i].sound) << i;
        EXPECT_NEAR(score.lastPitch(), hits[i].pitch, 1e-4) << i;
        f.Run(0.1f);
        bool combo = hits[i].result == HitResult::Perfect && hits[i].combo >= 2;
        EXPECT_FLOAT_EQ(score.comboTargetHitCanvas->alpha, combo ? 1 : 0) << i;
        EXPECT_FLOAT_EQ(score.targetHitCanvasGroup->alpha, combo ? 0 : 1) << i;
    }
    // The last hit had a combo of 0, so the multiplier text is written even while its canvas is
    // hidden.
    EXPECT_EQ(score.comboMultiplierTMP->text, "x0");
}

TEST(ScoreFeedbackTest, WordsAndPointsPerRating) {
    ScreensFixture f;
    ScoreUI& score = *f.screens.score;
    struct Case {
        HitResult result;
        const char* word;
    };
    for (Case c : {Case{HitResult::Perfect, "PERFECT!"}, Case{HitResult::Great, "GREAT!"},
                   Case{HitResult::Good, "GOOD!"}}) {
        score.ShowHitText(c.result, 12, 1);
        EXPECT_EQ(score.hitTextTMP->text, c.word);
        EXPECT_EQ(score.hitScoreTMP->text, "+12");
    }
}

TEST(ScoreFeedbackTest, FailShowsNoWordAndPlaysNoSound) {
    ScreensFixture f;
    ScoreUI& score = *f.screens.score;
    score.ShowHitText(HitResult::Great, 2, 0);
    // The great hit has to be gone by itself first; otherwise its word would still be showing at
    // the check.
    f.Run(1.5f);
    score.ShowHitText(HitResult::Fail, 0, 0);
    EXPECT_EQ(score.lastSound(), "GreatHit");
    f.Run(0.3f);
    EXPECT_FLOAT_EQ(score.hitTextTMP->alpha(), 0);
}

TEST(ScoreFeedbackTest, ANewHitIsNotCutShortByThePreviousHide) {
    ScreensFixture f;
    ScoreUI& score = *f.screens.score;
    score.ShowHitText(HitResult::Good, 1, 0);
    f.Run(0.8f);
    // Comes 0.2 seconds before the first hit's hide, which the new hit has to cancel or outlive.
    score.ShowHitText(HitResult::Great, 2, 0);
    f.Run(0.5f);  // past the first hit's hide at 1 s
    EXPECT_FLOAT_EQ(score.hitTextTMP->alpha(), 1);
    EXPECT_EQ(score.hitTextTMP->text, "GREAT!");
    f.Run(0.8f);  // past the second hit's own hide and its fade
    EXPECT_FLOAT_EQ(score.hitTextTMP->alpha(), 0);
}

TEST(ScoreFeedbackTest, ComboHidesAfterItsLongerShow) {
    ScreensFixture f;
    ScoreUI& score = *f.screens.score;
    score.ShowHitText(HitResult::Perfect, 6, 2);
    // A plain word would be hidden after 1 second; the combo still stands at 1.2 and is gone by
    // 2.2.
    f.Run(1.2f);
    EXPECT_FLOAT_EQ(score.comboMultiplierTMP->alpha(), 1);
    EXPECT_FLOAT_EQ(score.comboScoreTMP->alpha(), 1);
    f.Run(1.0f);
    EXPECT_FLOAT_EQ(score.comboTargetHitCanvas->alpha, 0);
}

}  // namespace
}  // namespace Reachling::testing
