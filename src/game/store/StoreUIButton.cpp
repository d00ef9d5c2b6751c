/*
 * Shows and hides a button with paired tweens, a scale on its rect and a fade on its canvas group,
 * both in unscaled time. The group's interactable flag is the state the methods go by: it flips at
 * once, while the tweens catch up. Init has to run before the first Show or Hide, or the button
 * fades without scaling.
 */
#include "game/store/StoreUIButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace Reachling::UI {

// The rect is the one on the canvas group's own object, so scale and fade act on the same thing.
void StoreUIButton::Init() {
    rectTransform = canvasGroup ? canvasGroup->GetComponent<engine::RectTransform>() : nullptr;
}

bool StoreUIButton::isShown() const {
    return canvasGroup && canvasGroup->interactable;
}

// Differs from isShown while the button leaves: Hide clears the flag at once, but the alpha stays
// above 0 until the fade ends.
bool StoreUIButton::isVisible() const {
    return canvasGroup && canvasGroup->alpha > 0;
}

void StoreUIButton::Show() {
    // A button already shown is left alone, so repeated calls do not restart its entrance.
    if (!canvasGroup || isShown()) {
        return;
    }
    if (engine::RectTransform* rect = rectTransform.Get()) {
        // A Hide may still be shrinking the rect, and its tween would fight the one started here.
        engine::Tweens().KillTweensOf(&rect->transform());
        rect->transform().SetLocalScale({0, 0, 0});
        engine::TweenLocalScale(rect->transform(), {1, 1, 1}, 0.2f).SetUnscaledTime();
    }
    engine::Tweens().KillTweensOf(canvasGroup.Get());
    canvasGroup->alpha = 0;
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
    engine::UiTweens::Fade(*canvasGroup, 1, 0.2f).SetUnscaledTime();
}

void StoreUIButton::Hide() {
    if (!canvasGroup || !isShown()) {
        return;
    }
    if (engine::RectTransform* rect = rectTransform.Get()) {
        engine::Tweens().KillTweensOf(&rect->transform());
        engine::TweenLocalScale(rect->transform(), {0, 0, 0}, 0.4f).SetUnscaledTime();
    }
    engine::Tweens().KillTweensOf(canvasGroup.Get());
    // Input is cut off before the fade, so a button on its way out cannot be pressed again.
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
    // The fade takes 0.15 s and the shrink 0.4 s, so the button is out of sight before it reaches
    // scale 0.
    engine::UiTweens::Fade(*canvasGroup, 0, 0.15f).SetUnscaledTime();
}

// A hidden button keeps its old label and place, so neither changes while it fades. One already
// shown passes through Show untouched but still takes the new height and label.
void StoreUIButton::Enable(bool enabled, const std::string& label, float anchorYPos) {
    if (!enabled) {
        Hide();
        return;
    }
    Show();
    if (engine::RectTransform* rect = rectTransform.Get()) {
        rect->SetAnchoredPosition({0, anchorYPos});
    }
    SetText(label);
}

void StoreUIButton::SetText(const std::string& label) {
    if (engine::Text* shown = text.Get()) {
        shown->text = label;
    }
}

}  // namespace Reachling::UI
