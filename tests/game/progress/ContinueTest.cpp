/*
 * Checks the panel that offers to continue a failed level: its question, its countdown to a
 * restart, its heartbeat and the answer to each advertisement outcome. Each test builds its own
 * ScreensFixture, whose Run advances the game's time and whose Click tells whether a button took
 * the press. Where timing matters, the test sets dropCounter before the panel opens, because the
 * number of drops decides when the countdown starts. Tests of the buttons open the panel through
 * GameOverUI, as both screens must close or come back together.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/ContinueUI.h"
#include "game/progress/GameOverUI.h"
#include "game/progress/GameplayUI.h"
#include "game/progress/ProgressBar.h"
#include "game/progress/ScreensFixture.h"
#include "game/services/AdsManager.h"

namespace Reachling::testing {
namespace {

using UI::ContinueUI;

TEST(ContinueTest, QuestionNamesTheProgress) {
    ScreensFixture f;
    ContinueUI& panel = *f.screens.continuePanel;
    EXPECT_EQ(panel.ContinueText(0), "CONTINUE?");
    // Zero and negative progress leave out the percentage line altogether.
    EXPECT_EQ(panel.ContinueText(-3), "CONTINUE?");
    EXPECT_EQ(panel.ContinueText(40), "40% PASSED!\nCONTINUE?");
}

TEST(ContinueTest, ProgressIsTheFillInWholePercent) {
    ScreensFixture f;
    UI::ProgressBar& bar = *f.screens.gameplay->progressBar;
    // Init sets how many hits fill the bar, so with 4 the first hit is worth 0.25.
    bar.Init(4);
    const float expected[] = {0.25f, 0.5f, 0.75f, 1};
    for (int hit = 1; hit <= 4; ++hit) {
        bar.Move(hit);
        // The fill moves over time, so it is read only after the animation has had time to end.
        f.Run(0.7f);
        EXPECT_FLOAT_EQ(bar.progressBarFill->fillAmount, expected[hit - 1]) << hit;
    }
    // Starting again with 5 must drop the earlier full bar: two hits give 2 / 5, or 40 percent.
    bar.Init(5);
    bar.Move(2);
    f.Run(0.7f);
    EXPECT_EQ(bar.CurrentProgress(), 40);
    f.screens.continuePanel->Show();
    EXPECT_EQ(f.screens.continuePanel->continueText, "40% PASSED!\nCONTINUE?");
}

// The countdown restarts the level 0.5 s + 5 s after it starts, and it starts at once after
// one drop, or after the well-played fade (1 s + 0.3 s) after two or more.
TEST(ContinueTest, RestartComesWhenTheRingRunsOut) {
    struct Case {
        int drops;
        float countdownStarts;
    };
    for (Case c : {Case{1, 0}, Case{2, 1.3f}, Case{5, 1.3f}}) {
        ScreensFixture f;
        ContinueUI& panel = *f.screens.continuePanel;
        panel.dropCounter = [c] { return c.drops; };
        panel.Show();
        EXPECT_EQ(panel.wellPlayedTMP->enabled(), c.drops >= 2) << c.drops;
        // The two checks bracket the restart. With one drop it is due at 5.5 s and is checked at
        // 5.4 and 5.6; with two or more it is due at 6.8 s and is checked at 6.7 and 6.9.
        f.Run(c.countdownStarts + 5.4f);
        EXPECT_FALSE(panel.restartingGame) << c.drops << " drops: restarted early";
        EXPECT_TRUE(panel.isOpen());
        f.Run(0.2f);
        EXPECT_TRUE(panel.restartingGame) << c.drops << " drops";
        EXPECT_FALSE(panel.isOpen());
    }
}

TEST(ContinueTest, HeartBeatsOncePerSecondWhileOpen) {
    ScreensFixture f;
    ContinueUI& panel = *f.screens.continuePanel;
    panel.dropCounter = [] { return 1; };
    panel.Show();
    f.Run(3.55f);
    EXPECT_EQ(panel.heartBeats(), 4);  // at 0.5, 1.5, 2.5 and 3.5 s
    // Closed 0.05 s after a beat, so the scale check below also covers a heart caught in mid-beat.
    panel.Close();
    f.Run(3);
    EXPECT_EQ(panel.heartBeats(), 4);
    EXPECT_FLOAT_EQ(panel.heart->transform().localScale().x, 1);
}

TEST(ContinueTest, ClosingKillsTheCountdownWithoutRunningIt) {
    ScreensFixture f;
    ContinueUI& panel = *f.screens.continuePanel;
    panel.dropCounter = [] { return 3; };
    panel.Show();
    f.Run(0.5f);
    panel.Close();
    // With three drops the restart would come 6.8 s after opening, so a countdown that survived
    // Close would have fired by now.
    f.Run(10);
    EXPECT_FALSE(panel.restartingGame);
    EXPECT_FLOAT_EQ(panel.fillImage->fillAmount, 1);
    EXPECT_FLOAT_EQ(panel.canvasGroup->alpha, 0);
}

// Continue with each advertisement outcome: a watched one continues; skipped, failed and
// unavailable ones reopen the panel with a full countdown that still restarts the level.
TEST(ContinueTest, ContinueAnswersForEveryAdvertisementOutcome) {
    // closeEarly presses the advertisement's close button before it ends; continued tells whether
    // the run should go on.
    struct Case {
        const char* name;
        engine::HouseAdAvailability availability;
        bool closeEarly;
        bool continued;
    };
    const Case cases[] = {
        {"finished", engine::HouseAdAvailability::Ready, false, true},
        {"skipped", engine::HouseAdAvailability::Ready, true, false},
        {"failed", engine::HouseAdAvailability::Fail, false, false},
        {"unavailable", engine::HouseAdAvailability::Unavailable, false, false},
    };
    for (const Case& c : cases) {
        ScreensFixture f(c.availability);
        ContinueUI& panel = *f.screens.continuePanel;
        panel.dropCounter = [] { return 1; };
        f.screens.gameOver->ShowGameOver(10, 20);
        f.Run(0.5f);
        ASSERT_TRUE(f.Click(kContinueButton)) << c.name;
        EXPECT_FALSE(f.Click(kContinueButton)) << c.name << ": a second press does nothing";
        if (c.closeEarly) {
            f.Run(0.5f);
            ASSERT_TRUE(f.Click(kCloseAd)) << c.name;
        }
        // A skipped advertisement is answered soon after its close button. The others get 5.3 s,
        // enough for the finished one to play out yet short of the 5.5 s countdown, so a panel
        // that reopened at once is still open at the next check.
        f.Run(c.closeEarly ? 0.2f : 5.3f);
        if (c.continued) {
            EXPECT_FALSE(panel.isOpen()) << c.name;
            EXPECT_FALSE(f.screens.gameOver->isShowing()) << c.name;
            EXPECT_FALSE(panel.restartingGame) << c.name;
            continue;
        }
        EXPECT_TRUE(panel.isOpen()) << c.name << ": the panel reopens";
        EXPECT_TRUE(f.screens.gameOver->isShowing()) << c.name;
        // Longer than the 5.5 s of a full countdown, so even a panel that reopened just before
        // this point has run out.
        f.Run(5.7f);
        EXPECT_TRUE(panel.restartingGame) << c.name << ": the reopened countdown restarts";
    }
}

TEST(ContinueTest, LateAdvertisementAfterARestartIsDropped) {
    ScreensFixture f;
    ContinueUI& panel = *f.screens.continuePanel;
    panel.dropCounter = [] { return 1; };
    f.screens.gameOver->ShowGameOver(10, 20);
    f.Run(0.5f);
    ASSERT_TRUE(f.Click(kContinueButton));
    // The level restarts while the advertisement shows, and fails again.
    panel.RestartGame();
    f.screens.gameOver->ShowGameOver(3, 20);
    // Long enough for the advertisement to end but short of the new panel's 5.5 s countdown, so a
    // closed panel here could not be blamed on the countdown.
    f.Run(5.2f);
    EXPECT_FALSE(f.screens.ads->hasPendingRequest());
    EXPECT_TRUE(panel.isOpen()) << "the finished advertisement must not continue the new run";
    // The press belonged to the earlier run; the reopened panel must accept a new one.
    EXPECT_FALSE(panel.continueClicked);
}

TEST(ContinueTest, TapToContinueRestartsOnce) {
    ScreensFixture f;
    ContinueUI& panel = *f.screens.continuePanel;
    panel.dropCounter = [] { return 1; };
    f.screens.gameOver->ShowGameOver(10, 20);
    EXPECT_FALSE(f.Click(kTapToContinue)) << "not before the score has faded in";
    f.Run(0.25f);
    EXPECT_TRUE(f.Click(kTapToContinue));
    EXPECT_TRUE(panel.restartingGame);
    EXPECT_FALSE(f.screens.gameOver->isShowing());
    // The first tap already restarted the level, so the button must refuse another.
    EXPECT_FALSE(f.Click(kTapToContinue));
}

TEST(ContinueTest, NewBestHidesTheWayOnUntilTheCelebrationEnds) {
    ScreensFixture f;
    UI::GameOverUI& gameOver = *f.screens.gameOver;
    f.screens.continuePanel->dropCounter = [] { return 1; };
    gameOver.ShowNewHighScore(99);
    EXPECT_EQ(gameOver.newHighScoreValueTMP->text, "99");
    // Together with the 0.1 s below, this brackets the end of the celebration between 2.15 and
    // 2.25 s. The panel must wait as well, or its countdown would run behind the celebration.
    f.Run(2.15f);
    EXPECT_FALSE(gameOver.tapToContinueButton->gameObject().activeSelf());
    EXPECT_FALSE(f.screens.continuePanel->isOpen());
    EXPECT_FLOAT_EQ(gameOver.gameOverNewHighScoreCanvasGroup->alpha, 1);
    f.Run(0.1f);
    EXPECT_TRUE(gameOver.tapToContinueButton->gameObject().activeSelf());
    EXPECT_TRUE(f.screens.continuePanel->isOpen());
    EXPECT_FLOAT_EQ(gameOver.gameOverNewHighScoreCanvasGroup->alpha, 0);
    EXPECT_FLOAT_EQ(gameOver.gameOverScoreCanvasGroup->alpha, 1);
}

}  // namespace
}  // namespace Reachling::testing
