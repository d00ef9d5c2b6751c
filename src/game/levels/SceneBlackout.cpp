/*
 * Fades a black image over the scene and ties the game state and the parallax to the end of the
 * fade. Start, Init, FadeOut and FadeIn all end in BlackoutScene, which runs the tween and then
 * the caller's callback. Start and Init pass OnFadedOut as that callback, and it hands control
 * back to play. `started_` keeps Init from fading before Start has run.
 */
#include "game/levels/SceneBlackout.h"

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameStateManager.h"
#include "game/levels/CameraController.h"
#include "game/levels/Parallaxing.h"

namespace Reachling::UI {

namespace {

// The first fade of the scene waits this long, whatever the settings say.
constexpr float kSceneStartDelay = 0.5f;

void SetBlackoutGameState(GameState state) {
    if (GameStateManager* manager = GameStateManager::Instance()) {
        manager->SetGameState(state);
    }
}

}  // namespace

// Read anew for each fade, so changed settings count from the next one; without settings the
// struct's defaults apply.
Settings::BlackoutScreenSettings SceneBlackout::Values() const {
    return settings ? *settings : Settings::BlackoutScreenSettings{};
}

void SceneBlackout::Awake() {
    Accessible<SceneBlackout>::Awake();
    if (engine::RawImage* image = blackout.Get()) {
        // Opaque from Awake on, so the scene does not show before Start's delayed fade begins.
        image->color = engine::Color(0, 0, 0, 1);
    }
}

void SceneBlackout::Start() {
    started_ = true;
    SetBlackoutGameState(GameState::Transitioning);
    BlackoutScene(0, Values().fadeOutDuration, kSceneStartDelay, [this] { OnFadedOut(); });
}

void SceneBlackout::Init() {
    engine::RawImage* image = blackout.Get();
    // A set-up in the scene's first frame is covered by the first fade, still to start.
    if (!image || !started_ || engine::Tweens().IsTweening(image)) {
        return;
    }
    // The previous fade left the image transparent, so it has to be made opaque before fading away
    // again.
    image->color = engine::Color(0, 0, 0, 1);
    FadeOut([this] { OnFadedOut(); });
}

// Runs only the callback it is given. OnFadedOut is not added, so a caller that wants play to
// resume has to see to it.
void SceneBlackout::FadeOut(std::function<void()> onComplete) {
    BlackoutScene(0, Values().fadeOutDuration, Values().fadeOutDelay, std::move(onComplete));
}

void SceneBlackout::FadeIn(std::function<void()> onComplete) {
    // Set before the fade begins; this method does not restore the state when the screen is black.
    SetBlackoutGameState(GameState::Transitioning);
    BlackoutScene(1, Values().fadeInDuration, Values().fadeInDelay, std::move(onComplete));
}

void SceneBlackout::BlackoutScene(float value, float duration, float delay,
                                  std::function<void()> onComplete) {
    engine::RawImage* image = blackout.Get();
    if (!image) {
        if (onComplete) {
            // Without an image the callback runs inside this call, with no delay, so a sequence
            // waiting for the fade still continues.
            onComplete();
        }
        return;
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record(
            "blackout",
            {{"phase", "start"}, {"to", value}, {"duration", duration}, {"delay", delay}});
    }
    // The black takes the touches while it fades, and once faded away lets them through to
    // the screens behind it.
    image->raycastTarget = true;
    engine::UiTweens::Fade(*image, value, duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::Linear)
        .OnComplete(
            [value, faded = engine::Ref<engine::RawImage>(image), done = std::move(onComplete)] {
                // Held as a reference and checked, since the image may be gone by the time the
                // tween ends.
                if (engine::RawImage* cover = faded.Get()) {
                    // False after a fade to 0, true after a fade to 1. It is set before `done`
                    // runs, because `done` may start another fade that needs the image to take
                    // touches.
                    cover->raycastTarget = value > 0;
                }
                if (engine::Trace::IsOpen()) {
                    engine::Trace::Record("blackout", {{"phase", "end"}, {"to", value}});
                }
                if (done) {
                    done();
                }
            });
}

void SceneBlackout::OnFadedOut() {
    if (GameStateManager* manager = GameStateManager::Instance();
        manager && manager->gameState == GameState::Transitioning) {
        manager->SetGameState(GameState::Play);
    }
    if (engine::Camera* main = engine::Camera::main()) {
        if (auto* camera = main->GetComponent<CameraController>(); camera && camera->parallaxing) {
            // StartParallaxing takes the camera's position anew, so moves made behind the black do
            // not shift the backgrounds.
            camera->parallaxing->StartParallaxing();
        }
    }
}

}  // namespace Reachling::UI
