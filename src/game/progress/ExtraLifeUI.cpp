/*
 * Finds the icon's canvas group and rect on its own object when they are not wired, then shows or
 * hides the icon through the group's alpha, which isShown reads back.
 */
#include "game/progress/ExtraLifeUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Reachling::UI {

void ExtraLifeUI::Awake() {
    if (!canvasGroup) {
        canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    }
    if (!rt) {
        rt = gameObject().GetComponent<engine::RectTransform>();
    }
}

void ExtraLifeUI::Start() {
    // A screen exactly 1125 wide puts the icon at y -90 and keeps its x.
    if (engine::RectTransform* rect = rt.Get(); rect && engine().screen().width == 1125) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -90});
    }
}

void ExtraLifeUI::Show(bool _enabled) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = _enabled ? 1.0f : 0.0f;
    }
}

bool ExtraLifeUI::isShown() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group && group->alpha > 0;
}

}  // namespace Reachling::UI
