/*
 * Turns queued touch and key events into the state read during one frame. BeginFrame takes one
 * gesture, updates the pointer from it, then drains the key queue into the held, down and up
 * flags. Without a new gesture the pointer keeps its position and held state.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::QueueTouch(TouchEventType type, Vector2 position) {
    touches_.push_back({type, position});
}

void Input::QueueKey(Key key, bool down) {
    keys_.push_back({key, down});
}

void Input::BeginFrame() {
    gesture_ = {};
    if (!touches_.empty()) {
        gesture_ = touches_.front();
        touches_.pop_front();
        // Moves in a row become one, at the latest position, so a drag keeps up with the finger.
        while (gesture_.eventType == TouchEventType::TouchMove && !touches_.empty() &&
               touches_.front().eventType == TouchEventType::TouchMove) {
            gesture_ = touches_.front();
            touches_.pop_front();
        }
        pointer_ = gesture_.position;
        if (gesture_.eventType == TouchEventType::TouchStart) {
            pointerHeld_ = true;
        } else if (gesture_.eventType == TouchEventType::TouchUp) {
            pointerHeld_ = false;
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i) {
        down_[i] = up_[i] = false;
    }
    while (!keys_.empty()) {
        KeyEvent e = keys_.front();
        keys_.pop_front();
        size_t i = Index(e.key);
        // Acts on changes of held state, so a repeated down is no second press. A down and up
        // queued together set both flags and leave the key released.
        if (e.down && !held_[i]) {
            down_[i] = true;
            held_[i] = true;
        } else if (!e.down && held_[i]) {
            up_[i] = true;
            held_[i] = false;
        }
    }
}

}  // namespace engine
