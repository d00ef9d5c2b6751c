#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/Accessible.h"
#include "game/progress/UISettings.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Font;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace Reachling::UI {

class ContinueUI;
class NewHighScoreEffectAnimator;

// The game-over screen: the run's score and the best, or first a celebration of a new best,
// with the continue panel over it. Its tap-to-continue button restarts the level, and stays
// on the screen whatever the advertisements do, so there is always a way on.
class GameOverUI : public Accessible<GameOverUI> {
public:
    const Settings::UISettings* settings = nullptr;
    engine::Ref<engine::Canvas> gameOverCanvas;
    engine::Ref<engine::CanvasGroup> gameOverScoreCanvasGroup;
    engine::Ref<engine::CanvasGroup> gameOverNewHighScoreCanvasGroup;
    engine::Ref<engine::CanvasGroup> noAdsAvailableUI;
    engine::Ref<engine::Text> score;
    std::shared_ptr<engine::Font> originalFont;
    engine::Ref<engine::Text> bestScoreTMP;
    engine::Ref<engine::Text> newHighScoreValueTMP;
    engine::Ref<engine::Button> tapToContinueButton;
    engine::Ref<ContinueUI> continueUI;
    engine::Ref<engine::SkeletonGraphic> newHighScoreBackground;
    std::string intro = "intro";
    std::string idle = "idle";
    std::string extro = "extro";
    engine::Ref<NewHighScoreEffectAnimator> highScoreEffect;

    void Start() override;
    void Init();
    void ShowGameOver(int _score, int _bestScore);
    void ShowNewHighScore(int _bestScore);
    void ShowNoAvailableAdsUI();
    std::string ScoreText(int _val) const;
    // The tap-to-continue button's action: the level restarts.
    void TapToContinue();

    bool isShowing() const;

private:
    // The font the text was authored in, for a return to a Latin-script language.
    std::shared_ptr<engine::Font> scoreFont_;
    void HideNoAdsPanel();

    engine::TweenHandle scoreFade_;
    engine::TweenHandle newBestFade_;
    engine::TweenHandle newBestWait_;
};

}  // namespace Reachling::UI
