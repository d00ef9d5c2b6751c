/*
 * Offers a continue for a limited time and turns the outcome into a resumed or a restarted level.
 * Show opens the panel and leads through StartCountDown to StartRing, directly or after the praise
 * has faded. From there either the ring runs out and calls RestartGame, or a press reaches
 * ContinueClicked, which closes the panel and asks for a rewarded advertisement. The answer comes
 * back through ContinueReward or ContinueRewardFailed, and a failure opens the panel again. The
 * flags open_, continueClicked and restartingGame decide which of these calls still count, so late
 * or repeated ones return without effect.
 */
#include "game/progress/ContinueUI.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/character/Snake.h"
#include "game/character/SnakeMotor.h"
#include "game/levels/LevelManager.h"
#include "game/localisation/Localized.h"
#include "game/progress/ContinueUIWellPlayedAnimation.h"
#include "game/progress/GameOverUI.h"
#include "game/progress/GameplayUI.h"
#include "game/progress/PlayerPreferences.h"
#include "game/progress/ProgressBar.h"
#include "game/services/AdsManager.h"
#include "game/services/HapticFeedbackManager.h"
#include "game/services/SoundCue.h"

namespace Reachling::UI {

using engine::Tweens;
using engine::UiTweens;

void ContinueUI::Start() {
    // Fields are wired after creation, so the button is joined when the scene starts.
    if (engine::Text* text = continueTMP.Get()) {
        originalFont = text->font;
    }
    if (engine::Button* button = continueButton.Get()) {
        button->onClick.Add(this, &ContinueUI::ContinueClicked);
    }
    // Show may already have run before Start; Init would then hide a panel that is open and
    // counting down.
    if (!open_) {
        Init();
    }
}

// Puts the widgets into their closed look without touching the state flags, so Start and Close can
// both use it. The question is left at alpha 0 because StartRing fades it in, while the praise is
// left at 1 and hidden only by the group's alpha.
void ContinueUI::Init() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // The tween goes before the fill is set, since a ring still draining would overwrite the full
    // value. The two texts below follow the same order.
    ring_.Kill();
    if (engine::Image* ring = fillImage.Get()) {
        ring->fillAmount = 1;
    }
    if (engine::Text* text = wellPlayedTMP.Get()) {
        text->SetEnabled(true);
        Tweens().KillTweensOf(text);
        text->SetAlpha(1);
    }
    if (engine::Text* text = continueTMP.Get()) {
        text->SetEnabled(true);
        Tweens().KillTweensOf(text);
        text->SetAlpha(0);
    }
}

// Also serves as the reopening after a failed advertisement, so each opening gets a full countdown
// and a fresh beat count. The flags are set before StartCountDown because StartRing returns at
// once unless open_ is true and continueClicked is false.
void ContinueUI::Show() {
    restartingGame = false;
    continueClicked = false;
    open_ = true;
    heartBeats_ = 0;
    panelFade_.Kill();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        engine::CanvasGroup* g = group;
        // Touches are blocked at once so nothing behind the panel can be pressed through it.
        g->blocksRaycasts = true;
        // The button reacts only once the 0.2 s fade has completed. Unscaled time keeps the panel
        // running while game time is slowed or stopped.
        panelFade_ = UiTweens::Fade(*g, 1, 0.2f).SetUnscaledTime().SetLink(this).OnComplete([g] {
            g->interactable = true;
        });
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("screen", {{"name", "continue"}, {"open", true}});
    }
    StartCountDown();
}

// A set dropCounter takes precedence over the motor. If a link in the chain to the motor is absent
// the result is 0, which StartCountDown treats as too few drops for praise.
int ContinueUI::DropsSinceSetUp() const {
    if (dropCounter) {
        return dropCounter();
    }
    LevelManager* levels = LevelManager::Instance();
    Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
    SnakeMotor* motor = snake ? snake->snakeMotor.Get() : nullptr;
    return motor ? motor->moveCount : 0;
}

// Without a gameplay screen or bar this gives 0, and ContinueText then leaves the percentage out.
int ContinueUI::LevelProgress() {
    GameplayUI* gameplay = GameplayUI::Instance();
    ProgressBar* bar = gameplay ? gameplay->progressBar.Get() : nullptr;
    return bar ? bar->CurrentProgress() : 0;
}

void ContinueUI::StartCountDown() {
    continueText = ContinueText(LevelProgress());
    if (engine::Text* text = continueTMP.Get()) {
        UseLanguageFont(*text, continueFont_);
        text->text = continueText;
    }
    engine::Text* wellPlayed = wellPlayedTMP.Get();
    if (wellPlayed) {
        Tweens().KillTweensOf(wellPlayed);
    }
    // Praise needs at least two drops: with 1 the praise widgets are switched off, as an earlier
    // opening may have left them on, and the ring starts at once; with 2 the praise comes first.
    if (DropsSinceSetUp() < 2) {
        if (engine::SkeletonGraphic* effect = wellPlayedEffect.Get()) {
            effect->gameObject().SetActive(false);
        }
        if (ContinueUIWellPlayedAnimation* animation = wellPlayedAnimation.Get()) {
            animation->gameObject().SetActive(false);
        }
        if (wellPlayed) {
            wellPlayed->SetEnabled(false);
        }
        StartRing();
        return;
    }
    if (engine::SkeletonGraphic* effect = wellPlayedEffect.Get()) {
        effect->gameObject().SetActive(true);
        if (effect->hasSkeleton()) {
            effect->state().SetAnimation(0, effects, false);
        }
    }
    if (ContinueUIWellPlayedAnimation* animation = wellPlayedAnimation.Get()) {
        animation->gameObject().SetActive(true);
        animation->Play();
    }
    // The ring normally waits for the praise text's fade to complete. With no text there is no
    // such completion, so the ring has to be started here.
    if (!wellPlayed) {
        StartRing();
        return;
    }
    wellPlayed->SetEnabled(true);
    wellPlayed->SetAlpha(1);
    // The praise stays for 1 s and fades for 0.3 s before the ring starts. With timer at 5 the
    // restart comes after 1.3 + 0.5 + 5 = 6.8 s, against 5.5 s without praise.
    wellPlayedFade_ = UiTweens::Fade(*wellPlayed, 0, 0.3f)
                          .SetDelay(1)
                          .SetUnscaledTime()
                          .SetLink(this)
                          .OnComplete([this] { StartRing(); });
}

// Can be reached from a delayed completion, so it checks again that the panel is open and the
// question unanswered.
void ContinueUI::StartRing() {
    if (!open_ || continueClicked) {
        return;
    }
    if (engine::Text* text = continueTMP.Get()) {
        continueFade_ = UiTweens::Fade(*text, 1, 0.3f).SetUnscaledTime().SetLink(this);
    }
    if (engine::Image* ring = fillImage.Get()) {
        // The 0.5 s delay lets the 0.3 s fade of the question finish before time starts to run,
        // and equals the wait before the first heartbeat.
        ring_ = UiTweens::FillAmount(*ring, 0, timer)
                    .SetDelay(0.5f)
                    .SetUnscaledTime()
                    .SetLink(this)
                    .OnComplete([this] {
                        if (open_ && !continueClicked) {
                            RestartGame();
                        }
                    });
    } else {
        // Without a ring the countdown still ends, so the panel never waits forever.
        ring_ = Tweens()
                    .DelayedCall(
                        0.5f + timer,
                        [this] {
                            if (open_ && !continueClicked) {
                                RestartGame();
                            }
                        },
                        true)
                    .SetLink(this);
    }
    // A routine from an earlier start is stopped first; two loops would double the sound, the
    // haptics and the count.
    StopRoutine(heartbeat_);
    heartbeat_ = StartRoutine(Heartbeat());
}

// Loops without an end of its own and relies on StopRoutine in Close. One pass takes 0.2 + 0.8 = 1
// s and raises heartBeats_ once, although it punches the heart twice.
engine::Routine ContinueUI::Heartbeat() {
    co_await engine::WaitForSecondsRealtime(0.5f);
    while (true) {
        // Reduced motion: each beat swells once and settles, without the wobble.
        const int vibrato = PlayerPreferences::ReducedMotion() ? 1 : 10;
        const float elasticity = PlayerPreferences::ReducedMotion() ? 0.0f : 1.0f;
        if (engine::RectTransform* rect = heart.Get()) {
            engine::TweenPunchScale(rect->transform(), {0.2f, 0.2f, 1}, 0.2f, vibrato, elasticity)
                .SetUnscaledTime();
        }
        SoundCue::Play("Heart_Beat");
        MediumImpact();
        ++heartBeats_;
        // Equals the length of the first punch, so the second, larger one starts as the first
        // ends.
        co_await engine::WaitForSecondsRealtime(0.2f);
        MediumImpact();
        if (engine::RectTransform* rect = heart.Get()) {
            engine::TweenPunchScale(rect->transform(), {0.3f, 0.3f, 1}, 0.2f, vibrato, elasticity)
                .SetUnscaledTime();
        }
        co_await engine::WaitForSecondsRealtime(0.8f);
    }
}

void ContinueUI::MediumImpact() {
    if (HapticFeedbackManager* haptics = HapticFeedbackManager::Instance()) {
        haptics->Trigger(engine::HapticKind::MediumImpact);
    }
}

// A progress of 40 gives the passed text with "40%", a line break and the question; 0 or less
// gives the question alone.
std::string ContinueUI::ContinueText(int _progress) const {
    const std::string question = Localized(TextKeys::kContinue);
    if (_progress <= 0) {
        return question;
    }
    return Localized(TextKeys::kContinuePercentPassed, std::to_string(_progress) + "%") + "\n" +
           question;
}

void ContinueUI::ContinueClicked() {
    if (restartingGame || continueClicked || !open_) {
        return;
    }
    // Stays true while the advertisement is pending, as both answer methods accept an answer only
    // then.
    continueClicked = true;
    // Closed before asking: an answer that comes at once (no advertisement) reopens the panel.
    Close();
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("continue_clicked", {});
    }
    if (Ads::AdsManager* ads = Ads::AdsManager::Find()) {
        ads->ShowRewarded(Ads::AdsManager::AdReward::Continue);
    } else {
        engine::Log::Info("No advertisement manager: continue is not offered", this);
        // Takes the same way back as a failed advertisement: the flag is cleared and the panel
        // reopens with a new countdown.
        ContinueRewardFailed();
    }
}

void ContinueUI::RestartGame() {
    if (restartingGame) {
        return;
    }
    // Set before the cancel, so that an answer to the pending request arriving from here on is
    // ignored. Show clears it at the next opening.
    restartingGame = true;
    // A continue advertisement still showing cannot continue a level that restarts.
    if (Ads::AdsManager* ads = Ads::AdsManager::Find()) {
        ads->CancelRequest(Ads::AdsManager::AdReward::Continue);
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("restart_requested", {});
    }
    Close();
    if (GameOverUI* gameOver = GameOverUI::Instance()) {
        gameOver->Init();
    }
    if (GameplayUI* gameplay = GameplayUI::Instance()) {
        gameplay->Dim(false);
    }
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->RestartLevelRequested();
    }
}

void ContinueUI::ContinueReward() {
    if (restartingGame || !continueClicked) {
        return;
    }
    // Clearing the flag makes a second answer to the same press return above, so one press gives
    // one continue. The panel itself was already closed by ContinueClicked.
    continueClicked = false;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("continued", {});
    }
    if (GameOverUI* gameOver = GameOverUI::Instance()) {
        gameOver->Init();
    }
    if (GameplayUI* gameplay = GameplayUI::Instance()) {
        gameplay->Dim(false);
    }
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->Continue();
    }
}

void ContinueUI::ContinueRewardFailed() {
    if (restartingGame || !continueClicked) {
        return;
    }
    continueClicked = false;
    Show();
}

// May be called on a closed panel: the resets simply repeat, and the trace entry is written only
// if the panel was open. The tweens are killed before Init so that none of them can change the
// values it sets.
void ContinueUI::Close() {
    bool wasOpen = open_;
    open_ = false;
    panelFade_.Kill();
    wellPlayedFade_.Kill();
    continueFade_.Kill();
    ring_.Kill();
    Init();
    StopRoutine(heartbeat_);
    heartbeat_ = {};
    // A punch stopped halfway would leave the heart swollen, so its scale is put back to 1.
    if (engine::RectTransform* rect = heart.Get()) {
        Tweens().KillTweensOf(&rect->transform());
        rect->transform().SetLocalScale({1, 1, 1});
    }
    if (wasOpen && engine::Trace::IsOpen()) {
        engine::Trace::Record("screen", {{"name", "continue"}, {"open", false}});
    }
}

}  // namespace Reachling::UI
