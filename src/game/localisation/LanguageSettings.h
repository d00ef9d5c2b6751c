#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/core/Enums.h"
#include "game/localisation/StringTable.h"

namespace Reachling::Settings {

// The string tables of the seven languages and the fonts of the three that need their own.
// The fonts are font asset names; the tables are files of their own, one per language, in
// the folder of the settings file.
struct LanguageSettings {
    std::string chineseFont = "NotoSansCJK-SC";
    std::string koreanFont = "NotoSansCJK-KR";
    std::string japaneseFont = "NotoSansCJK-JP";
    // Used instead where the text's own font is a bold face, so headings stay bold.
    std::string chineseBoldFont = "NotoSansCJK-SC-Bold";
    std::string koreanBoldFont = "NotoSansCJK-KR-Bold";
    std::string japaneseBoldFont = "NotoSansCJK-JP-Bold";

    static constexpr size_t kLanguageCount = 7;
    // Indexed by LanguageSet.
    std::array<StringTable, kLanguageCount> tables;

    template <class V>
    void VisitFields(V& v) {
        v("chineseFont", chineseFont);
        v("koreanFont", koreanFont);
        v("japaneseFont", japaneseFont);
        v("chineseBoldFont", chineseBoldFont);
        v("koreanBoldFont", koreanBoldFont);
        v("japaneseBoldFont", japaneseBoldFont);
    }

    // Reads the settings file and "<language>.json" beside it for every language. A file
    // that is missing or malformed is an asset fault; the error names it.
    bool Load(const std::string& path);

    // The text under `key` for `language`: empty for a key the table lacks and for a value
    // outside the languages.
    const std::string& GetText(std::string_view key, LanguageSet language) const;
    // As GetText, null when the table lacks the key.
    const std::string* Find(std::string_view key, LanguageSet language) const;
};

// The language a locale names ("zh_CN.UTF-8", "pt-BR", "de"), if it is one of ours.
bool LanguageFromLocale(std::string_view locale, LanguageSet& language);

}  // namespace Reachling::Settings
