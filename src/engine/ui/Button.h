#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

// A pressable element. A press raises onPointerDown, the release onPointerUp, and a release
// over the same button that was pressed raises onClick after it. A button that is not
// interactable (itself, or through a canvas group above it) ignores the pointer but still
// covers what lies behind it. While pressed or not interactable it tints its target graphic.
class Button : public Component, public PointerHandler {
public:
    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<> onClick;

    // The graphic tinted by the button's state; the object's own graphic when not set.
    Ref<Graphic> targetGraphic;
    bool tintOnStateChange = true;
    Color normalTint = Color::White();
    Color pressedTint = {0.78f, 0.78f, 0.78f, 1};
    Color disabledTint = {0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable itself and through every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    // Clicks as a tap would: press, release and click, when interactable. Returns whether it
    // was.
    bool Click();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
