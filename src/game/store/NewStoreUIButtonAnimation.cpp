/*
 * Scales a button down on press and back on release, in unscaled time so that it plays even while
 * game time is stopped. Awake hooks the two handlers, Start takes the resting scale and OnDestroy
 * unhooks the handlers.
 */
#include "game/store/NewStoreUIButtonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Reachling::UI {

void NewStoreUIButtonAnimation::Awake() {
    rt = GetComponent<engine::RectTransform>();
    if (engine::Button* button = GetComponent<engine::Button>()) {
        button->onPointerDown.Add(this, &NewStoreUIButtonAnimation::OnPointerDown);
        button->onPointerUp.Add(this, &NewStoreUIButtonAnimation::OnPointerUp);
    }
}

void NewStoreUIButtonAnimation::Start() {
    // Whatever scale the object has by now is what a release returns to, so an object still scaled
    // to zero here would vanish after its first press.
    startScale = transform().localScale();
}

void NewStoreUIButtonAnimation::OnDestroy() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        button->onPointerDown.Remove(this, &NewStoreUIButtonAnimation::OnPointerDown);
        button->onPointerUp.Remove(this, &NewStoreUIButtonAnimation::OnPointerUp);
    }
}

void NewStoreUIButtonAnimation::OnPointerDown() {
    if (engine::RectTransform* rect = rt.Get()) {
        // A release within the 0.2 seconds would otherwise leave two tweens writing one scale.
        engine::Tweens().KillTweensOf(&rect->transform());
        engine::TweenLocalScale(rect->transform(), scaledDown, 0.2f)
            .SetEase(engine::Ease::InBack)
            .SetUnscaledTime();
    }
}

void NewStoreUIButtonAnimation::OnPointerUp() {
    if (engine::RectTransform* rect = rt.Get()) {
        engine::Tweens().KillTweensOf(&rect->transform());
        engine::TweenLocalScale(rect->transform(), startScale, 0.2f)
            .SetEase(engine::Ease::OutBack)
            .SetUnscaledTime();
    }
}

}  // namespace Reachling::UI
