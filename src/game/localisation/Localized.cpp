/*
 * Looks up a key's pattern in the current language, or takes its English when there is no language
 * state, and fills in the two values. Fonts are chosen from the same state.
 */
#include "game/localisation/Localized.h"

#include "engine/ui/Text.h"
#include "game/localisation/LanguageSelectUI.h"

namespace Reachling::UI {

std::string Localized(const TextKey& key, std::string_view value0, std::string_view value1) {
    std::string text;
    LocalizeInto(text, key, value0, value1);
    return text;
}

void LocalizeInto(std::string& text, const TextKey& key, std::string_view value0,
                  std::string_view value1) {
    LanguageSelectUI* language = LanguageSelectUI::Instance();
    std::string_view pattern =
        language ? language->TextViewFor(language->languageSet, key.key, key.english)
                 : std::string_view(key.english);
    FormatTextInto(text, pattern, value0, value1);
}

void UseLanguageFont(engine::Text& text, std::shared_ptr<engine::Font>& authoredFont) {
    // Kept once, before the font is replaced below; a later call would otherwise take a language's
    // face for the authored one.
    if (!authoredFont) {
        authoredFont = text.font;
    }
    LanguageSelectUI* language = LanguageSelectUI::Instance();
    text.font = language ? language->Font(language->languageSet, authoredFont) : authoredFont;
}

}  // namespace Reachling::UI
