/*
 * Loads the fonts' settings and a string table per language, looks texts up by key and maps locale
 * names to languages. Load fills the tables that Find reads; GetText is built on Find.
 */
#include "game/localisation/LanguageSettings.h"

#include <cctype>

#include "engine/core/Settings.h"

namespace Reachling::Settings {

namespace {

// "a/b.json" gives "a"; a bare file name gives ".", so the tables are still found beside it.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

bool LanguageSettings::Load(const std::string& path) {
    bool ok = engine::LoadSettings(path, *this).ok();
    const std::string folder = FolderOf(path);
    for (const auto& [language, name] : kLanguageSetNames) {
        auto& table = tables[static_cast<size_t>(language)];
        // `&=` does not short-circuit, so a failed file does not stop the others from loading.
        ok &= engine::LoadSettings(folder + "/" + name + ".json", table).ok();
    }
    return ok;
}

// The bounds check turns a value outside the languages into null.
const std::string* LanguageSettings::Find(std::string_view key, LanguageSet language) const {
    auto index = static_cast<size_t>(language);
    return index < tables.size() ? tables[index].Find(key) : nullptr;
}

const std::string& LanguageSettings::GetText(std::string_view key, LanguageSet language) const {
    // Static, so the reference returned for a missing text stays valid.
    static const std::string kNone;
    const std::string* text = Find(key, language);
    return text ? *text : kNone;
}

bool LanguageFromLocale(std::string_view locale, LanguageSet& language) {
    // "zh_TW.UTF-8", "pt-BR", "de": the language is the letters before any separator.
    size_t end = 0;
    while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end]))) {
        ++end;
    }
    std::string code;
    for (char c : locale.substr(0, end)) {
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static constexpr std::pair<const char*, LanguageSet> kCodes[] = {
        {"en", LanguageSet::english},    {"zh", LanguageSet::chinese},
        {"es", LanguageSet::spanish},    {"ko", LanguageSet::korean},
        {"pt", LanguageSet::portuguese}, {"ja", LanguageSet::japanese},
        {"de", LanguageSet::german},
    };
    for (const auto& [name, value] : kCodes) {
        if (code == name) {
            language = value;
            return true;
        }
    }
    // "C.UTF-8" gives "c" and ends here with `language` untouched, so the caller's value serves as
    // the default.
    return false;
}

}  // namespace Reachling::Settings
