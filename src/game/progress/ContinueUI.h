#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/Accessible.h"

namespace engine {
class Button;
class CanvasGroup;
class Font;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace Reachling::UI {

class ContinueUIWellPlayedAnimation;

// The continue panel over the game-over screen: an optional "well played", then the continue
// question while a ring drains for `timer` seconds and a heart beats. Continue asks for an
// advertisement; the ring running out restarts the level.
//
// Everything the panel starts (fades, the ring, the heartbeat) belongs to one opening: Close
// ends it without running its completions, so nothing of a closed panel acts later. The
// countdown and the restart run only while the panel is open and continue was not pressed.
class ContinueUI : public Accessible<ContinueUI> {
public:
    float timer = 5;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> wellPlayedTMP;
    engine::Ref<engine::Text> continueTMP;
    std::shared_ptr<engine::Font> originalFont;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::RectTransform> heart;
    engine::Ref<engine::SkeletonGraphic> wellPlayedEffect;
    std::string effects = "burst";
    engine::Ref<ContinueUIWellPlayedAnimation> wellPlayedAnimation;
    bool restartingGame = false;
    bool continueClicked = false;
    std::string continueText;
    // The panel's continue button ("watch an advertisement to continue").
    engine::Ref<engine::Button> continueButton;
    // Where the drops since the level set-up are read; empty reads the main character's motor.
    std::function<int()> dropCounter;

    void Start() override;
    void Init();
    void Show();
    void ContinueClicked();
    void RestartGame();
    void ContinueReward();
    void ContinueRewardFailed();
    void Close();
    std::string ContinueText(int _progress) const;

    bool isOpen() const { return open_; }
    // Heart beats since the panel opened (one beat pair per second).
    int heartBeats() const { return heartBeats_; }

private:
    // The font the text was authored in, for a return to a Latin-script language.
    std::shared_ptr<engine::Font> continueFont_;
    void StartCountDown();
    void StartRing();
    engine::Routine Heartbeat();
    static void MediumImpact();
    int DropsSinceSetUp() const;
    static int LevelProgress();

    bool open_ = false;
    int heartBeats_ = 0;
    engine::TweenHandle panelFade_;
    engine::TweenHandle wellPlayedFade_;
    engine::TweenHandle continueFade_;
    engine::TweenHandle ring_;
    engine::RoutineHandle heartbeat_;
};

}  // namespace Reachling::UI
