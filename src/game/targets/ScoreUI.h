#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/Accessible.h"
#include "game/core/Enums.h"
#include "game/progress/UISettings.h"

namespace engine {
class CanvasGroup;
class Font;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace Reachling::UI {

// The score panel and the pop-up of each scored landing: the rating word with its points, or
// from the second Perfect in a row the larger combo with its multiplier, whose sound rises in
// pitch with the streak; and the notice of a new best score.
//
// A new hit cancels the previous hit's pending hide, so its own feedback shows for its full
// time. A Fail shows nothing.
class ScoreUI : public Accessible<ScoreUI> {
public:
    const Settings::UISettings* settings = nullptr;
    // Pitch steps of the combo sound, from the audio settings.
    float perfectComboHitPitchIncrement = 0.1f;
    float perfectComboHitMaxPitch = 1.5f;
    engine::Ref<engine::CanvasGroup> scoreUICanvasGroup;
    engine::Ref<engine::Text> currentScoreTMP;
    engine::Ref<engine::Text> bestScoreTMP;
    engine::Ref<engine::Image> bestScoreCrown;
    engine::Ref<engine::SkeletonGraphic> scoreBackground;
    std::string extro = "extro";
    std::string intro = "intro";
    std::string idle = "idle";
    engine::Ref<engine::GameObject> newHighScore;
    engine::Ref<engine::Text> newHighScoreTMP;
    engine::Ref<engine::RectTransform> hitScoreParent;
    engine::Ref<engine::Text> hitTextTMP;
    std::shared_ptr<engine::Font> originalFont;
    engine::Ref<engine::RectTransform> hitTextRT;
    engine::Ref<engine::Text> hitScoreTMP;
    engine::Ref<engine::CanvasGroup> targetHitCanvasGroup;
    engine::Ref<engine::RectTransform> comboHitScoreParent;
    engine::Ref<engine::Text> comboPerfectTMP;
    engine::Ref<engine::RectTransform> comboPerfectRT;
    engine::Ref<engine::Text> comboTMP;
    engine::Ref<engine::Text> comboMultiplierTMP;
    engine::Ref<engine::RectTransform> comboMultiplerRT;
    engine::Ref<engine::Text> comboScoreTMP;
    engine::Ref<engine::RectTransform> comboScoreRT;
    engine::Ref<engine::CanvasGroup> comboTargetHitCanvas;
    engine::Vector2 comboPerfectDefaultPos;
    engine::Vector2 comboScoreDefaultPos;
    float perfectComboPitch = 1;
    engine::Color defaultTextColor = engine::Color::White();

    void Start() override;
    void OnDestroy() override;
    void Init();
    // Has the pop-ups drawn from the raster of their resting size while they animate, and
    // rasterises the feedback and score texts' glyphs in the current language at that size,
    // so a game's or a language's first hits and scores find them ready.
    void WarmUpFeedbackText();
    void ShowHitText(HitResult _result, int _addedScore, int _comboCount);
    void AnimateTargetHitUI(HitResult _result, int _perfectHitStreak);
    void ShowNewHighScoreText();
    // Shows the running and the best score.
    void SetScores(int _current, int _best);
    void FadeInScoreUI();

    // The sound the last hit played, and at what pitch (the sound service plays it).
    const std::string& lastSound() const { return lastSound_; }
    float lastPitch() const { return lastPitch_; }

private:
    // How far the pop-ups overshoot their resting size: the Perfect word, the combo's word
    // and its multiplier.
    static constexpr float kPerfectWordScale = 1.15f;
    static constexpr float kComboWordScale = 2;
    static constexpr float kMultiplierScale = 1.3f;

    // The font the text was authored in, for a return to a Latin-script language.
    std::shared_ptr<engine::Font> hitTextFont_;
    void Hide(int _perfectHitStreak);
    void Play(const char* sound, float pitch);
    void KillFeedbackTweens();

    engine::TweenHandle hide_;
    std::string lastSound_;
    float lastPitch_ = 1;
};

}  // namespace Reachling::UI
