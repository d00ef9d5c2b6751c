/*
 * Swaps the sprite on the Image that shares the button's game object, depending on whether this
 * entry's language is the current one. A missing button or Image is passed over, so partly wired
 * entries do no harm.
 */
#include "game/localisation/LanguageButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Reachling::UI {

void LanguageButton::ChangeButtonColor(LanguageSet currentLanguage,
                                       const std::shared_ptr<engine::Sprite>& selected,
                                       const std::shared_ptr<engine::Sprite>& unselected) {
    engine::Button* target = button.Get();
    engine::Image* image = target ? target->gameObject().GetComponent<engine::Image>() : nullptr;
    if (image) {
        image->sprite = language == currentLanguage ? selected : unselected;
    }
}

}  // namespace Reachling::UI
