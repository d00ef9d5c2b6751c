#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/core/Enums.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Reachling::UI {

// One button of the language screen: its language's name written in that language and its
// font, and its flag.
struct LanguageButton {
    LanguageSet language = LanguageSet::english;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> flag;

    // The button's background: `selected` for the current language, `unselected` otherwise.
    void ChangeButtonColor(LanguageSet currentLanguage,
                           const std::shared_ptr<engine::Sprite>& selected,
                           const std::shared_ptr<engine::Sprite>& unselected);
};

}  // namespace Reachling::UI
