#include "game/ui/TextShadow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Reachling::UI {

void TextShadow::LateUpdate() {
    engine::Text* shadow = GetComponent<engine::Text>();
    const engine::Text* lettering = source.Get();
    if (!shadow || !lettering) {
        return;
    }
    // Assigned only on a change, so a steady lettering costs nothing.
    if (shadow->text != lettering->text) {
        shadow->text = lettering->text;
    }
    if (shadow->font != lettering->font) {
        shadow->font = lettering->font;
    }
    shadow->SetEnabled(lettering->IsActiveAndEnabled());
    shadow->SetAlpha(lettering->alpha() * strength);
}

}  // namespace Reachling::UI
