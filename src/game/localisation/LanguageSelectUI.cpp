/*
 * Chooses the current language, announces it and serves texts and fonts for it. Init settles the
 * language at start-up and ChangeGameLanguage on a player's choice; both set languageSet first,
 * then refresh the buttons and fire OnLanguageChanged through Announce. The text lookups all end
 * in TextViewFor or the English default, and the ones that take a text component set its font
 * through Font first. Show and Hide swap this screen with the settings screen and the store.
 */
#include "game/localisation/LanguageSelectUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/SettingsUI.h"
#include "game/progress/DataManager.h"
#include "game/setup/GameSettings.h"

namespace Reachling::UI {

namespace {

// Only the exact ending counts: "NotoSansCJK-SC-Bold" is bold, a name ending in "-SemiBold" is
// not. The size check keeps the subtraction from wrapping on short names.
bool IsBold(const engine::Font& font) {
    const std::string& name = font.name();
    return name.size() >= 5 && name.compare(name.size() - 5, 5, "-Bold") == 0;
}

}  // namespace

std::string FormatText(std::string_view pattern, std::string_view value0, std::string_view value1) {
    std::string text;
    FormatTextInto(text, pattern, value0, value1);
    return text;
}

// `text` is cleared first, so neither the pattern nor a value may be a view into it. "{0}/{1}"
// with "3" and "5" gives "3/5".
void FormatTextInto(std::string& text, std::string_view pattern, std::string_view value0,
                    std::string_view value1) {
    // One pass over the pattern, so a value holding "{1}" is not expanded again.
    text.clear();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Near the end compare sees fewer than three characters and cannot match, so pattern[i +
        // 1] is in range whenever it is read.
        if (pattern.compare(i, 3, "{0}") == 0 || pattern.compare(i, 3, "{1}") == 0) {
            text += pattern[i + 1] == '0' ? value0 : value1;
            i += 2;
        } else {
            text += pattern[i];
        }
    }
}

// Settings assigned beforehand are kept; otherwise they come from the GameSettings module, and
// stay null without one.
void LanguageSelectUI::Awake() {
    Accessible::Awake();
    if (!settings) {
        if (auto* game = engine().FindModule<GameSettings>()) {
            settings = &game->language;
        }
    }
}

void LanguageSelectUI::Init() {
    Data::DataManager* data = engine().FindObjectOfType<Data::DataManager>();
    const char* source = "system";
    if (runLanguage) {
        source = "run";
        languageSet = *runLanguage;
        engine::Log::Info(std::string("Run Language: ") + ToString(languageSet), this);
    } else if (data && data->manuallyChangedLanguage) {
        source = "saved";
        languageSet = data->languageSet;
        engine::Log::Info(std::string("Selected Language: ") + ToString(languageSet), this);
    } else {
        // Kept in memory only, so the next start asks the system again.
        const std::string& system = engine().config().systemLanguage;
        // An unknown or empty locale leaves languageSet as it was, which is English by default.
        Settings::LanguageFromLocale(system, languageSet);
        if (data) {
            data->languageSet = languageSet;
        }
        engine::Log::Info("System Language: " + (system.empty() ? std::string("none") : system),
                          this);
    }
    UpdateButtonVisuals();
    // Listeners run here, before initializationComplete is set.
    Announce(source);
    // Only the screen itself: the settings screen and the store stay as they are.
    EnableCanvasGroup(false);
    initializationComplete = true;
    engine::Log::Info("Initialized language select UI.", this);
}

// An empty name means English. The choice is handed to the DataManager before the event, and the
// event fires even when the language is the one already in use.
void LanguageSelectUI::ChangeGameLanguage(std::string_view name) {
    if (name.empty()) {
        languageSet = LanguageSet::english;
    } else {
        ParseLanguage(name, languageSet);
    }
    UpdateButtonVisuals();
    SaveSelectedLanguage();
    Announce("player");
    engine::Log::Info(std::string("Language: ") + ToString(languageSet), this);
    if (canvasGroup) {
        Hide();
    }
}

void LanguageSelectUI::SaveSelectedLanguage() {
    if (auto* data = engine().FindObjectOfType<Data::DataManager>()) {
        data->SaveLanguageSet(languageSet);
    }
}

// This order differs from the order of the members. The pointers are to members, so they last only
// as long as this object.
std::array<LanguageButton*, 7> LanguageSelectUI::Buttons() {
    return {&english, &chinese, &spanish, &korean, &portuguese, &japanese, &german};
}

void LanguageSelectUI::UpdateButtonVisuals() {
    for (LanguageButton* button : Buttons()) {
        button->ChangeButtonColor(languageSet, selected, unselected);
    }
}

// Asks the table directly instead of through TextFor, so a missing name gives the enum's name
// without a warning.
std::string LanguageSelectUI::OwnName(LanguageSet language) const {
    const std::string* name =
        settings ? settings->Find(TextKeys::kLanguageName.key, language) : nullptr;
    return name ? *name : std::string(ToString(language));
}

void LanguageSelectUI::NameButtons() {
    for (LanguageButton* button : Buttons()) {
        if (engine::Text* label = button->text.Get()) {
            label->font = Font(button->language, buttonFont);
            label->text = OwnName(button->language);
        }
    }
}

// The flag is copied from the current language's own button, so that button needs its flag sprite
// before this is called.
void LanguageSelectUI::UpdateSettingsButtonText() {
    if (engine::Text* label = settingsLanguageTMP.Get(); label && buttonFont) {
        label->font = Font(languageSet, buttonFont);
        label->text = OwnName(languageSet);
    }
    for (LanguageButton* button : Buttons()) {
        if (button->language != languageSet) {
            continue;
        }
        engine::Image* flag = settingsLanguageFlag.Get();
        if (const engine::Image* own = button->flag.Get(); flag && own) {
            flag->sprite = own->sprite;
        }
    }
}

void LanguageSelectUI::EnableCanvasGroup(bool enable) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->Show(enable);
    }
}

void LanguageSelectUI::Show() {
    NameButtons();
    EnableCanvasGroup(true);
    UpdateButtonVisuals();
    // Hide undoes this step and the next, so the two methods must stay in step.
    if (SettingsUI* settingsScreen = SettingsUI::Instance()) {
        settingsScreen->Hide();
    }
    // Calling an empty std::function throws, hence the check.
    if (storeCanvases) {
        storeCanvases(false);
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("screen", {{"name", "language"}});
    }
}

void LanguageSelectUI::Hide() {
    EnableCanvasGroup(false);
    if (SettingsUI* settingsScreen = SettingsUI::Instance()) {
        settingsScreen->Show();
    }
    if (storeCanvases) {
        storeCanvases(true);
    }
}

// Listeners may read languageSet, so it must be set before this call. `source` only goes into the
// trace.
void LanguageSelectUI::Announce(const char* source) {
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("language",
                              {{"language", ToString(languageSet)}, {"source", source}});
    }
    OnLanguageChanged.Invoke();
}

// `originalFont` decides whether the bold face is used and is also the answer for the other
// languages, without settings, and when the library returns no font for the name.
std::shared_ptr<engine::Font> LanguageSelectUI::Font(
    LanguageSet language, const std::shared_ptr<engine::Font>& originalFont) {
    if (!settings) {
        return originalFont;
    }
    bool bold = originalFont && IsBold(*originalFont);
    const std::string* name = nullptr;
    switch (language) {
        case LanguageSet::chinese:
            name = bold ? &settings->chineseBoldFont : &settings->chineseFont;
            break;
        case LanguageSet::korean:
            name = bold ? &settings->koreanBoldFont : &settings->koreanFont;
            break;
        case LanguageSet::japanese:
            name = bold ? &settings->japaneseBoldFont : &settings->japaneseFont;
            break;
        default:
            return originalFont;
    }
    std::shared_ptr<engine::Font> font = engine().Module<engine::FontLibrary>().Get(*name);
    return font ? font : originalFont;
}

std::string LanguageSelectUI::TextFor(LanguageSet language, std::string_view key,
                                      std::string_view englishText) {
    return std::string(TextViewFor(language, key, englishText));
}

// Falls back to `englishText` when there are no settings or no entry. The result may be a view of
// that argument, so a caller must not keep it longer than the argument lives; TextFor returns a
// copy instead.
std::string_view LanguageSelectUI::TextViewFor(LanguageSet language, std::string_view key,
                                               std::string_view englishText) {
    if (language == LanguageSet::english) {
        return englishText;
    }
    if (const std::string* text = settings ? settings->Find(key, language) : nullptr) {
        return *text;
    }
    // The insertion succeeds only the first time for a language and key, so a text fetched every
    // frame does not flood the log.
    if (warned_.emplace(language, std::string(key)).second) {
        engine::Log::Warning(std::string("The ") + ToString(language) +
                                 " table has no text for \"" + std::string(key) +
                                 "\"; showing the English",
                             this);
    }
    return englishText;
}

std::string LanguageSelectUI::GetLocalizedText(std::string_view key, std::string_view englishText) {
    return TextFor(languageSet, key, englishText);
}

// Callers pass the font the text was designed with, not its present one; otherwise a switch from
// Chinese back to English would keep the Chinese face.
std::string LanguageSelectUI::GetLocalizedText(engine::Text& text,
                                               const std::shared_ptr<engine::Font>& originalFont,
                                               std::string_view key, std::string_view englishText) {
    text.font = Font(languageSet, originalFont);
    return GetLocalizedText(key, englishText);
}

// With a single value the second one is empty, so a "{1}" in the text disappears.
std::string LanguageSelectUI::GetCustomLocalizedText(
    engine::Text& text, const std::shared_ptr<engine::Font>& originalFont, std::string_view key,
    std::string_view englishText, std::string_view value) {
    return FormatText(GetLocalizedText(text, originalFont, key, englishText), value);
}

std::string LanguageSelectUI::GetCustomLocalizedText(
    engine::Text& text, const std::shared_ptr<engine::Font>& originalFont, std::string_view key,
    std::string_view englishText, std::string_view value1, std::string_view value2) {
    return FormatText(GetLocalizedText(text, originalFont, key, englishText), value1, value2);
}

// Tries the current language's table, then the English table, then shows the key itself. In
// English a missing key is shown without a warning.
std::string LanguageSelectUI::TableText(std::string_view key) {
    const std::string* englishTable =
        settings ? settings->Find(key, LanguageSet::english) : nullptr;
    std::string_view fallback = englishTable ? std::string_view(*englishTable) : key;
    if (languageSet == LanguageSet::english) {
        return std::string(fallback);
    }
    return TextFor(languageSet, key, fallback);
}

}  // namespace Reachling::UI
