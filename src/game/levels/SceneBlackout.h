#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/core/Accessible.h"
#include "game/levels/BlackoutScreenSettings.h"

namespace engine {
class RawImage;
}

namespace Reachling::UI {

// A full-screen black image over the game scene. It covers the view when the scene starts and
// after every level set-up, then fades away; the game state stays Transitioning until the fade
// has ended, and only then do play and the background parallax start.
class SceneBlackout : public Accessible<SceneBlackout> {
public:
    const Settings::BlackoutScreenSettings* settings = nullptr;
    engine::Ref<engine::RawImage> blackout;

    // After a level set-up: black at once, then the fade away. A set-up during a running fade
    // leaves that fade to finish.
    void Init();
    void FadeOut(std::function<void()> onComplete);
    void FadeIn(std::function<void()> onComplete);
    void BlackoutScene(float value, float duration, float delay, std::function<void()> onComplete);

    void Awake() override;
    void Start() override;

private:
    // The end of every fade away: play starts, unless something else (a store, a boss
    // introduction) has taken the state meanwhile.
    void OnFadedOut();
    Settings::BlackoutScreenSettings Values() const;

    bool started_ = false;
};

}  // namespace Reachling::UI
