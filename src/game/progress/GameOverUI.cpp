/*
 * Ends a run on screen in one of two ways: ShowGameOver fades the scores in at once, while
 * ShowNewHighScore waits, celebrates and then uncovers the same scores. Both open the continue
 * panel and make the tap-to-continue button usable. Init puts everything back to hidden; it can
 * stop a celebration at either stage because the fade and the wait after it each have a handle.
 */
#include "game/progress/GameOverUI.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/levels/LevelManager.h"
#include "game/localisation/Localized.h"
#include "game/progress/ContinueUI.h"
#include "game/progress/NewHighScoreEffectAnimator.h"
#include "game/services/SoundCue.h"
#include "game/services/SoundManager.h"

namespace Reachling::UI {

using engine::Tweens;
using engine::UiTweens;

void GameOverUI::Start() {
    // Fields are wired after creation, so the button is joined when the scene starts.
    if (engine::Text* text = score.Get()) {
        originalFont = text->font;
    }
    if (engine::Button* button = tapToContinueButton.Get()) {
        button->onClick.Add(this, &GameOverUI::TapToContinue);
    }
    // A screen opened before Start ran must stay open, so the reset is skipped while the canvas is
    // enabled.
    if (!isShowing()) {
        Init();
    }
}

// The handles are killed first: a fade or wait still running would raise an alpha or enable the
// button after the reset.
void GameOverUI::Init() {
    scoreFade_.Kill();
    newBestFade_.Kill();
    newBestWait_.Kill();
    if (engine::Canvas* canvas = gameOverCanvas.Get()) {
        canvas->SetEnabled(false);
    }
    if (engine::CanvasGroup* group = gameOverScoreCanvasGroup.Get()) {
        group->alpha = 0;
    }
    if (engine::CanvasGroup* group = gameOverNewHighScoreCanvasGroup.Get()) {
        group->alpha = 0;
    }
    if (engine::Button* button = tapToContinueButton.Get()) {
        // Active again because ShowNewHighScore switches the object off, but deaf to taps until
        // the scores are visible.
        button->gameObject().SetActive(true);
        button->SetInteractable(false);
    }
    if (engine::SkeletonGraphic* background = newHighScoreBackground.Get();
        background && background->hasSkeleton()) {
        background->state().SetAnimation(0, extro, false);
    }
    if (NewHighScoreEffectAnimator* effect = highScoreEffect.Get()) {
        effect->Init();
    }
    HideNoAdsPanel();
}

bool GameOverUI::isShowing() const {
    const engine::Canvas* canvas = gameOverCanvas.Get();
    return canvas && canvas->enabled();
}

// The kill comes first, or a notice still fading would go on writing the alpha after the panel is
// hidden.
void GameOverUI::HideNoAdsPanel() {
    if (engine::CanvasGroup* panel = noAdsAvailableUI.Get()) {
        Tweens().KillTweensOf(panel);
        panel->Show(false);
    }
}

// With the word SCORE and the value 12 this gives "SCORE: 12".
std::string GameOverUI::ScoreText(int _val) const {
    return Localized(TextKeys::kScore) + ": " + std::to_string(_val);
}

void GameOverUI::ShowGameOver(int _score, int _bestScore) {
    if (engine::Canvas* canvas = gameOverCanvas.Get()) {
        canvas->SetEnabled(true);
    }
    if (engine::Text* text = score.Get()) {
        UseLanguageFont(*text, scoreFont_);
        text->text = ScoreText(_score);
    }
    if (engine::Text* text = bestScoreTMP.Get()) {
        text->text = std::to_string(_bestScore);
    }
    if (engine::CanvasGroup* group = gameOverScoreCanvasGroup.Get()) {
        // The callback keeps a Ref rather than a raw pointer and checks it, so a button gone
        // before the 0.2 second fade ends is skipped.
        engine::Ref<engine::Button> button = tapToContinueButton;
        scoreFade_ =
            UiTweens::Fade(*group, 1, 0.2f).SetUnscaledTime().SetLink(this).OnComplete([button] {
                if (engine::Button* b = button.Get()) {
                    b->SetInteractable(true);
                }
            });
    }
    HideNoAdsPanel();
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("screen",
                              {{"name", "game_over"}, {"score", _score}, {"best", _bestScore}});
    }
    if (ContinueUI* panel = continueUI.Get()) {
        panel->Show();
    }
}

void GameOverUI::ShowNewHighScore(int _bestScore) {
    if (engine::Button* button = tapToContinueButton.Get()) {
        button->gameObject().SetActive(false);
    }
    if (engine::CanvasGroup* group = gameOverScoreCanvasGroup.Get()) {
        group->alpha = 0;
    }
    if (engine::Canvas* canvas = gameOverCanvas.Get()) {
        canvas->SetEnabled(true);
    }
    if (engine::Text* text = newHighScoreValueTMP.Get()) {
        text->text = std::to_string(_bestScore);
    }
    // The ordinary score texts are filled while their group is at alpha 0, because
    // afterCelebration merely raises the alpha. Score and best are the same number here.
    if (engine::Text* text = score.Get()) {
        UseLanguageFont(*text, scoreFont_);
        text->text = ScoreText(_bestScore);
    }
    if (engine::Text* text = bestScoreTMP.Get()) {
        text->text = std::to_string(_bestScore);
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("screen", {{"name", "new_best"}, {"best", _bestScore}});
    }
    float delay = settings ? settings->gameOverUISettings.newHighScoreShowDelay : 1.0f;
    // The last step of the celebration: it swaps the new-best panel for the scores and brings the
    // button back, already usable.
    auto afterCelebration = [this] {
        if (engine::Button* button = tapToContinueButton.Get()) {
            button->gameObject().SetActive(true);
            button->SetInteractable(true);
        }
        if (engine::CanvasGroup* group = gameOverScoreCanvasGroup.Get()) {
            group->alpha = 1;
        }
        if (engine::CanvasGroup* group = gameOverNewHighScoreCanvasGroup.Get()) {
            group->alpha = 0;
        }
        if (ContinueUI* panel = continueUI.Get()) {
            panel->Show();
        }
    };
    // Tied to the start of the fade, so sound and animation come with the panel and not with the
    // call, which is earlier by the delay.
    auto onFadeStart = [this] {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayNewHighScoreSFX();
        } else {
            SoundCue::Play("NewHighScore");
        }
        if (engine::SkeletonGraphic* background = newHighScoreBackground.Get();
            background && background->hasSkeleton()) {
            // The intro plays once and idle loops behind it on the same track, until Init puts the
            // extro there.
            background->state().SetAnimation(0, intro, false);
            background->state().AddAnimation(0, idle, true, 1);
        }
        if (NewHighScoreEffectAnimator* effect = highScoreEffect.Get()) {
            effect->Play();
        }
    };
    auto onFadeEnd = [this, afterCelebration] {
        // With a delay of 1 the fade runs from 1 to 1.2 seconds, and the scores appear at 2.2.
        newBestWait_ = Tweens().DelayedCall(1, afterCelebration, true).SetLink(this);
    };
    if (engine::CanvasGroup* group = gameOverNewHighScoreCanvasGroup.Get()) {
        newBestFade_ = UiTweens::Fade(*group, 1, 0.2f)
                           .SetDelay(delay)
                           .SetUnscaledTime()
                           .SetLink(this)
                           .OnStart(onFadeStart)
                           .OnComplete(onFadeEnd);
    } else {
        // No panel means no fade to carry the callbacks, so a wait of the same length, 1.2 seconds
        // for a delay of 1, leads to onFadeEnd. onFadeStart is not run on this path.
        newBestWait_ = Tweens().DelayedCall(delay + 0.2f, onFadeEnd, true).SetLink(this);
    }
}

void GameOverUI::ShowNoAvailableAdsUI() {
    engine::CanvasGroup* panel = noAdsAvailableUI.Get();
    if (!panel) {
        return;
    }
    // A notice over the screen that fades by itself; the tap-to-continue button stays, so the
    // player always has a way on.
    Tweens().KillTweensOf(panel);
    // Set to full each time, so a repeated notice starts again with its own 2 seconds before the
    // 0.3 second fade. It takes no input, leaving touches to what lies beneath.
    panel->alpha = 1;
    panel->interactable = false;
    panel->blocksRaycasts = false;
    UiTweens::Fade(*panel, 0, 0.3f).SetDelay(2).SetUnscaledTime().SetLink(this);
}

void GameOverUI::TapToContinue() {
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("tap_to_continue", {});
    }
    // The panel's restart runs once per opening, whichever of its ways asks first.
    if (ContinueUI* panel = continueUI.Get()) {
        panel->RestartGame();
        return;
    }
    // Reached when no continue panel is wired; the level is then asked to restart directly.
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->RestartLevelRequested();
    }
}

}  // namespace Reachling::UI
