#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/localisation/TextKeys.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

namespace Reachling::UI {

// The text for `key` in the current language with "{0}" and "{1}" replaced: the code's
// English until the language state exists.
std::string Localized(const TextKey& key, std::string_view value0 = {},
                      std::string_view value1 = {});
// As Localized, into `text`, which keeps its room: a screen showing its text again makes no
// new string.
void LocalizeInto(std::string& text, const TextKey& key, std::string_view value0 = {},
                  std::string_view value1 = {});

// Puts `text` in the current language's font: the language's own face for Chinese, Korean and
// Japanese, else the authored one, which the first call keeps in `authoredFont`.
void UseLanguageFont(engine::Text& text, std::shared_ptr<engine::Font>& authoredFont);

}  // namespace Reachling::UI
