/*
 * Turns pointer calls into events and a tint. An accepted press sets pressed_, and a release is
 * reported only while it is set. The tint is worked out afresh from the current state, so callers
 * just update the flags and then call ApplyTint.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) {
        pressed_ = false;
    }
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableAt(transform());
}

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return false;
    }
    PointerEventData event;
    event.time = engine().time().unscaledTime;
    OnPointerDown(event);
    // A press handler may make the button non-interactable: release and click are then dropped,
    // yet the result stays true.
    OnPointerUp(event);
    OnPointerClick(event);
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    pressed_ = true;
    ApplyTint();
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    // Tests the press, not interactability, so a canvas group that turns non-interactable
    // mid-press still lets the release through.
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    ApplyTint();
    onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::Start() {
    ApplyTint();
}

// A canvas group above may change at any time; keep the tint in step with it.
void Button::LateUpdate() {
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
}

void Button::ApplyTint() {
    if (!tintOnStateChange) {
        return;
    }
    Graphic* graphic = targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
    if (graphic) {
        graphic->tint = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : normalTint;
    }
}

}  // namespace engine
