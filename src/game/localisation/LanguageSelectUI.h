#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "game/core/Accessible.h"
#include "game/core/Enums.h"
#include "game/localisation/LanguageButton.h"
#include "game/localisation/LanguageSettings.h"
#include "game/localisation/TextKeys.h"

namespace engine {
class CanvasGroup;
class Font;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Reachling::UI {

// The current language, the event that announces a change, and the lookups every screen
// uses to fetch a text and put its text component in the right font; and the language
// screen, whose seven buttons switch every text at once.
class LanguageSelectUI : public Accessible<LanguageSelectUI> {
public:
    const Settings::LanguageSettings* settings = nullptr;
    LanguageSet languageSet = LanguageSet::english;
    std::shared_ptr<engine::Sprite> selected;
    std::shared_ptr<engine::Sprite> unselected;
    LanguageButton english{LanguageSet::english, {}, {}, {}};
    LanguageButton chinese{LanguageSet::chinese, {}, {}, {}};
    LanguageButton spanish{LanguageSet::spanish, {}, {}, {}};
    LanguageButton japanese{LanguageSet::japanese, {}, {}, {}};
    LanguageButton korean{LanguageSet::korean, {}, {}, {}};
    LanguageButton german{LanguageSet::german, {}, {}, {}};
    LanguageButton portuguese{LanguageSet::portuguese, {}, {}, {}};
    // The language screen's face for the buttons' names in Latin letters; the others are in
    // their language's own face.
    std::shared_ptr<engine::Font> buttonFont;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> settingsLanguageTMP;
    engine::Ref<engine::Image> settingsLanguageFlag;
    // Set by the store: hides its canvases while the language screen is open (false) and shows
    // them again when it closes (true).
    std::function<void(bool visible)> storeCanvases;
    engine::Event<> OnLanguageChanged;
    bool initializationComplete = false;
    // A run's --language: wins over the saved choice and the system language, never saved.
    std::optional<LanguageSet> runLanguage;

    // The start-up: the run's language, else the saved choice, else the system language,
    // else English; then the event.
    void Init();
    // The language buttons' action, by lower-case name; saves the choice, switches every
    // text in this frame and closes the language screen.
    void ChangeGameLanguage(std::string_view name);

    // Opens the language screen in place of the settings screen and the store.
    void Show();
    // Closes it and goes back to the settings screen and the store.
    void Hide();
    void UpdateButtonVisuals();
    // Each button's language's name, written in that language and its font.
    void NameButtons();
    // `language`'s name in itself, as its button shows it.
    std::string OwnName(LanguageSet language) const;
    // The settings screen's language entry: the current language's name and flag.
    void UpdateSettingsButtonText();
    void SaveSelectedLanguage();
    void EnableCanvasGroup(bool enable);
    // The seven buttons in the order the screen lists them.
    std::array<LanguageButton*, 7> Buttons();

    // The font for `language`: the language's own face for Chinese, Korean and Japanese (its
    // bold face where the original is bold), otherwise `originalFont`.
    std::shared_ptr<engine::Font> Font(LanguageSet language,
                                       const std::shared_ptr<engine::Font>& originalFont);
    // Puts `text` in the current language's font and returns the text for `key`: the code's
    // English for English, else the table's (the English again, with one warning, when the
    // table lacks it).
    std::string GetLocalizedText(engine::Text& text,
                                 const std::shared_ptr<engine::Font>& originalFont,
                                 std::string_view key, std::string_view englishText);
    std::string GetLocalizedText(std::string_view key, std::string_view englishText);
    std::string GetLocalizedText(const TextKey& key) {
        return GetLocalizedText(key.key, key.english);
    }
    // As GetLocalizedText, with "{0}" (and "{1}") in the text replaced by the values.
    std::string GetCustomLocalizedText(engine::Text& text,
                                       const std::shared_ptr<engine::Font>& originalFont,
                                       std::string_view key, std::string_view englishText,
                                       std::string_view value);
    std::string GetCustomLocalizedText(engine::Text& text,
                                       const std::shared_ptr<engine::Font>& originalFont,
                                       std::string_view key, std::string_view englishText,
                                       std::string_view value1, std::string_view value2);
    // A table text with no English default in the code (character names): the English
    // table's for English.
    std::string TableText(std::string_view key);
    // The text for `key` in `language`: `english` for English and wherever the table lacks
    // the key (then with one warning per table and key).
    std::string TextFor(LanguageSet language, std::string_view key, std::string_view englishText);
    // As TextFor, without a copy: the view lasts as long as the tables and `englishText`.
    std::string_view TextViewFor(LanguageSet language, std::string_view key,
                                 std::string_view englishText);

    void Awake() override;

private:
    void Announce(const char* source);

    std::set<std::pair<LanguageSet, std::string>, std::less<>> warned_;
};

// "{0}" and "{1}" replaced by the values, every occurrence; anything else, a stray brace
// included, stays as written.
std::string FormatText(std::string_view pattern, std::string_view value0,
                       std::string_view value1 = {});
// As FormatText, into `text`, which keeps its room for the next time.
void FormatTextInto(std::string& text, std::string_view pattern, std::string_view value0,
                    std::string_view value1 = {});

}  // namespace Reachling::UI
