#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Reachling::UI {

// One of the store's animated buttons: it appears by scaling up and fading in, and leaves by
// scaling down and fading out. It counts as shown while its canvas group is interactable.
class StoreUIButton {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> text;  // may be none
    engine::Ref<engine::RectTransform> rectTransform;

    void Init();
    void Show();
    void Hide();
    // Shown at the anchored height `anchorYPos` with the label `label`, or hidden.
    void Enable(bool enabled, const std::string& label, float anchorYPos);
    void SetText(const std::string& label);
    bool isShown() const;
    // Drawn at all: not faded out completely.
    bool isVisible() const;
};

}  // namespace Reachling::UI
