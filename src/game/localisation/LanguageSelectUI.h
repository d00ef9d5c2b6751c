#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "game/core/Accessible.h"
#include "game/core/Enums.h"
#include "game/localisation/LanguageSettings.h"
#include "game/localisation/TextKeys.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

namespace Reachling::UI {

// The current language, the event that announces a change, and the lookups every screen
// uses to fetch a text and put its text component in the right font.
class LanguageSelectUI : public Accessible<LanguageSelectUI> {
public:
    const Settings::LanguageSettings* settings = nullptr;
    LanguageSet languageSet = LanguageSet::english;
    engine::Event<> OnLanguageChanged;
    bool initializationComplete = false;
    // A run's --language: wins over the saved choice and the system language, never saved.
    std::optional<LanguageSet> runLanguage;

    // The start-up: the run's language, else the saved choice, else the system language,
    // else English; then the event.
    void Init();
    // The language buttons' action, by lower-case name; saves the choice.
    void ChangeGameLanguage(std::string_view name);

    // The font for `language`: the language's own face for Chinese, Korean and Japanese (its
    // bold face where the original is bold), otherwise `originalFont`.
    std::shared_ptr<engine::Font> Font(LanguageSet language,
                                       const std::shared_ptr<engine::Font>& originalFont);
    // Puts `text` in the current language's font and returns the text for `key`: the code's
    // English for English, else the table's (the English again, with one warning, when the
    // table lacks it).
    std::string GetLocalizedText(engine::Text& text,
                                 const std::shared_ptr<engine::Font>& originalFont,
                                 std::string_view key, std::string_view english);
    std::string GetLocalizedText(std::string_view key, std::string_view english);
    std::string GetLocalizedText(const TextKey& key) {
        return GetLocalizedText(key.key, key.english);
    }
    // As GetLocalizedText, with "{0}" (and "{1}") in the text replaced by the values.
    std::string GetCustomLocalizedText(engine::Text& text,
                                       const std::shared_ptr<engine::Font>& originalFont,
                                       std::string_view key, std::string_view english,
                                       std::string_view value);
    std::string GetCustomLocalizedText(engine::Text& text,
                                       const std::shared_ptr<engine::Font>& originalFont,
                                       std::string_view key, std::string_view english,
                                       std::string_view value1, std::string_view value2);
    // A table text with no English default in the code (character names): the English
    // table's for English.
    std::string TableText(std::string_view key);
    // The text for `key` in `language`: `english` for English and wherever the table lacks
    // the key (then with one warning per table and key).
    std::string TextFor(LanguageSet language, std::string_view key, std::string_view english);

    void Awake() override;

private:
    void Announce(const char* source);

    std::set<std::pair<LanguageSet, std::string>, std::less<>> warned_;
};

// "{0}" and "{1}" replaced by the values, every occurrence; anything else, a stray brace
// included, stays as written.
std::string FormatText(std::string_view pattern, std::string_view value0,
                       std::string_view value1 = {});

}  // namespace Reachling::UI
