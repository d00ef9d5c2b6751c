/*
 * Checks the translations from the table files up to the labels on screen. The first tests take
 * the tables, the locale codes and the placeholder formatting by themselves, without an engine.
 * The fixture then sets up an engine with a save folder, the shipped fonts and a language
 * component that counts its announcements. Its tests choose a language directly, through Init or
 * through ChangeGameLanguage, and follow it into texts, fonts, saved progress and subscribed
 * labels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/core/AssetFaults.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/save/SaveStore.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Text.h"
#include "game/character/SnakeSettings.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/localisation/LanguageSettings.h"
#include "game/localisation/Localized.h"
#include "game/localisation/TextKeys.h"
#include "game/localisation/TextReplacer.h"
#include "game/progress/DataManager.h"
#include "support/LogCapture.h"

namespace Reachling {
namespace {

using UI::LanguageSelectUI;

// The languages the table tests run through. One added to the enum has to be added here too, or
// its table goes unchecked.
constexpr LanguageSet kEveryLanguage[] = {
    LanguageSet::english,    LanguageSet::chinese,  LanguageSet::spanish, LanguageSet::korean,
    LanguageSet::portuguese, LanguageSet::japanese, LanguageSet::german};

// Loaded on the first call and then shared as const by the tests. Being static, the tables outlive
// each fixture, so the pointer given to the language component stays valid. If the load fails, the
// failure shows in the test that happened to call first.
const Settings::LanguageSettings& ShippedTables() {
    static const Settings::LanguageSettings tables = [] {
        Settings::LanguageSettings loaded;
        EXPECT_TRUE(loaded.Load(REACHLING_ASSETS_DIR "/languages/language_settings.json"));
        return loaded;
    }();
    return tables;
}

// "GlassOfWater" -> "glass_of_water", as character files and name keys spell it.
std::string SnakeCase(const std::string& name) {
    std::string out;
    for (char c : name) {
        // The cast is needed because std::isupper is undefined for a negative char, which a byte
        // outside ASCII can be.
        if (std::isupper(static_cast<unsigned char>(c))) {
            // Nothing goes before the first letter. Each further capital gets its own underscore,
            // so "ABTest" becomes "a_b_test".
            if (!out.empty()) {
                out += '_';
            }
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

TEST(LanguageTables, EveryTableHoldsEveryKeyTheGameUses) {
    const auto& tables = ShippedTables();
    // Gathered from three sources: the keys in code, one key for each character in the catalogue,
    // and the keys of the English table. A set, because the sources overlap and a missing key
    // should be reported once per language.
    std::set<std::string> keys;
    for (const TextKey& key : TextKeys::kAll) {
        keys.insert(key.key);
    }
    Settings::SnakeSettings catalogue;
    ASSERT_TRUE(
        engine::LoadSettings(REACHLING_ASSETS_DIR "/characters/snake_settings.json", catalogue));
    for (const engine::TemplateRef& character : catalogue.snakes) {
        // A character called "Tank" needs the key "character_tank", so a new character fails this
        // test until the tables name it.
        keys.insert("character_" + SnakeCase(character.name));
    }
    // Whatever English holds, the others must hold too.
    for (const auto& [key, text] : tables.tables[0].texts) {
        keys.insert(key);
    }
    for (LanguageSet language : kEveryLanguage) {
        for (const std::string& key : keys) {
            // Find is used because it can return null, where a lookup with a fallback would hide
            // the gap. An empty text counts as lacking too, since it would leave a label blank.
            const std::string* text = tables.Find(key, language);
            EXPECT_TRUE(text && !text->empty()) << ToString(language) << " lacks " << key;
        }
    }
}

TEST(LanguageTables, FormattedTextsKeepTheirPlaceholder) {
    const auto& tables = ShippedTables();
    for (const char* key : {"continue_percent_passed", "level_complete"}) {
        for (LanguageSet language : kEveryLanguage) {
            // The placeholder may stand anywhere in the sentence, as word order differs between
            // languages. Without it the number would silently vanish from the text.
            EXPECT_NE(tables.GetText(key, language).find("{0}"), std::string::npos)
                << ToString(language) << " " << key;
        }
    }
}

TEST(LanguageTables, AMissingOrMalformedTableIsAnAssetFaultNamingTheFile) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("reachling-tables-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy(REACHLING_ASSETS_DIR "/languages", dir,
                          std::filesystem::copy_options::recursive);
    struct Case {
        const char* what;
        const char* file;
        const char* contents;  // null: the file is removed
        const char* expected;
    };
    const Case cases[] = {
        {"missing", "german.json", nullptr, "german.json"},
        {"not an object", "korean.json", "[\"score\"]", "korean.json"},
        {"a text that is not a string", "spanish.json", "{\"score\": 3}", "spanish.json: score"},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy; otherwise the previous case's broken table would still
        // be there and could be the one reported.
        std::filesystem::remove_all(dir);
        std::filesystem::copy(REACHLING_ASSETS_DIR "/languages", dir,
                              std::filesystem::copy_options::recursive);
        if (c.contents) {
            std::ofstream(dir / c.file) << c.contents;
        } else {
            std::filesystem::remove(dir / c.file);
        }
        LogCapture quiet;
        // Faults are static state and `first` gives one of them, so a fault left by the previous
        // case could be taken for this one.
        engine::AssetFaults::Clear();
        Settings::LanguageSettings settings;
        EXPECT_FALSE(settings.Load((dir / "language_settings.json").string())) << c.what;
        EXPECT_NE(engine::AssetFaults::first().find(c.expected), std::string::npos)
            << c.what << ": " << engine::AssetFaults::first();
    }
    // The faults were provoked on purpose and must not be found by a later test in the same
    // process.
    engine::AssetFaults::Clear();
    std::filesystem::remove_all(dir);
}

TEST(LanguageFromLocale, MapsTheSystemsLanguageCodes) {
    struct Case {
        const char* locale;
        std::optional<LanguageSet> expected;
    };
    // The code before "_" or "-" decides, in upper or lower case; region, script and encoding are
    // ignored. It has to match as a whole, so "zhx" is not Chinese. A language without a table,
    // such as "fr_FR", reports false and leaves the choice to the caller.
    const Case cases[] = {
        {"zh_CN.UTF-8", LanguageSet::chinese},
        {"zh-Hant-TW", LanguageSet::chinese},
        {"pt-BR", LanguageSet::portuguese},
        {"de", LanguageSet::german},
        {"ja_JP", LanguageSet::japanese},
        {"ko-KR", LanguageSet::korean},
        {"ES_es", LanguageSet::spanish},
        {"en-GB", LanguageSet::english},
        {"fr_FR", std::nullopt},
        {"C", std::nullopt},
        {"", std::nullopt},
        {"zhx", std::nullopt},
    };
    for (const Case& c : cases) {
        // English is both the starting value and a possible result, so only the returned flag
        // tells "en-GB" from "fr_FR".
        LanguageSet language = LanguageSet::english;
        bool found = Settings::LanguageFromLocale(c.locale, language);
        EXPECT_EQ(found, c.expected.has_value()) << c.locale;
        if (c.expected) {
            EXPECT_EQ(language, *c.expected) << c.locale;
        }
    }
}

TEST(FormatText, ReplacesPlaceholdersPlainly) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Filled with "7" for {0} and "x" for {1}. A placeholder may occur twice, while an unclosed
    // one, an index with no value and empty braces stay as written, so a slip in a translation
    // shows on screen and does no more harm.
    const Case cases[] = {
        {"LEVEL {0} COMPLETE!", "LEVEL 7 COMPLETE!"},
        {"{0}/{1}", "7/x"},
        {"{0}{0}", "77"},
        {"{0", "{0"},
        {"{2} {}", "{2} {}"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UI::FormatText(c.pattern, "7", "x"), c.expected) << c.pattern;
    }
    // A value that itself holds a placeholder is not expanded again.
    EXPECT_EQ(UI::FormatText("{0}", "{1}", "x"), "{1}");
}

// The game scene's language state with the shipped tables and fonts, a save directory and,
// when a test wants one, the saved progress.
class LanguageFixture : public ::testing::Test {
protected:
    // The system's language goes in through the engine's configuration, so it has to be known
    // before the engine is constructed and can't be set by a test body.
    explicit LanguageFixture(std::string systemLanguage = "")
        : engine(Config(std::move(systemLanguage))) {
        // Empties the folder before the save store is pointed at it, so a language saved by an
        // earlier test isn't taken for this test's own.
        std::filesystem::remove_all(dir);
        engine.Module<engine::SaveStore>().SetDirectory(dir.string());
        engine.Module<engine::FontLibrary>().SetFolder(REACHLING_ASSETS_DIR "/fonts");
        ui = &engine.CreateObject("LanguageSelectUI").AddComponent<LanguageSelectUI>();
        ui->settings = &ShippedTables();
        // Counting is enough: the tests compare the number to see that a change was announced, and
        // announced once.
        ui->OnLanguageChanged.Add([this] { ++announcements; });
    }
    ~LanguageFixture() override { std::filesystem::remove_all(dir); }

    // Static, because the constructor calls it while the members are still being initialised.
    static engine::EngineConfig Config(std::string systemLanguage) {
        engine::EngineConfig config;
        config.systemLanguage = std::move(systemLanguage);
        return config;
    }

    // Made only on request, so the lookup tests run with no saved progress in the scene.
    Data::DataManager& SavedProgress() {
        return engine.CreateObject("DataManager").AddComponent<Data::DataManager>();
    }

    engine::Text& Label(const std::string& text, const std::string& font) {
        auto& label = engine.CreateObject("Label").AddComponent<engine::Text>();
        label.text = text;
        label.font = engine.Module<engine::FontLibrary>().Get(font);
        return label;
    }

    // Tests of one process share this path and run one after the other. Declared first, so it is
    // set by the time the constructor's body uses it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("reachling-language-" + std::to_string(::getpid()));
    engine::Engine engine;
    LanguageSelectUI* ui = nullptr;
    int announcements = 0;
};

TEST_F(LanguageFixture, LookupsTakeTheCodesEnglishOrTheTableAndTheLanguagesFont) {
    engine::Text& label = Label("", "DejaVuSans");
    // Kept apart from the label, whose font is replaced by the lookups. Each lookup gets this
    // original, so a Latin-script language can return to it after a Chinese or Korean one.
    const auto latin = label.font;
    const auto latinBold = engine.Module<engine::FontLibrary>().Get("DejaVuSans-Bold");
    struct Case {
        LanguageSet language;
        const char* text;
        const char* font;
        const char* boldFont;
    };
    // English and German keep the font they are given. Chinese, Korean and Japanese swap it for
    // their own, and a bold font is swapped for the bold one.
    const Case cases[] = {
        {LanguageSet::english, "SCORE", "DejaVuSans", "DejaVuSans-Bold"},
        {LanguageSet::german, "PUNKTE", "DejaVuSans", "DejaVuSans-Bold"},
        {LanguageSet::chinese, "得分", "NotoSansCJK-SC", "NotoSansCJK-SC-Bold"},
        {LanguageSet::korean, "점수", "NotoSansCJK-KR", "NotoSansCJK-KR-Bold"},
        {LanguageSet::japanese, "スコア", "NotoSansCJK-JP", "NotoSansCJK-JP-Bold"},
    };
    for (const Case& c : cases) {
        ui->languageSet = c.language;
        // The text is returned, while the font is set on the label as a side effect; the checks
        // below look at both.
        EXPECT_EQ(ui->GetLocalizedText(label, latin, "score", "SCORE"), c.text);
        ASSERT_TRUE(label.font);
        EXPECT_EQ(label.font->name(), c.font);
        EXPECT_EQ(ui->Font(c.language, latinBold)->name(), c.boldFont);
    }
    ui->languageSet = LanguageSet::german;
    // The German pattern comes from the table and "7" replaces its {0}. The English pattern in the
    // call is what English shows, and what a missing key falls back to.
    EXPECT_EQ(
        ui->GetCustomLocalizedText(label, latin, "level_complete", "LEVEL {0} COMPLETE!", "7"),
        "LEVEL 7 GESCHAFFT!");
    EXPECT_EQ(ui->TableText("character_tank"), "Panzer");
    ui->languageSet = LanguageSet::english;
    EXPECT_EQ(ui->TableText("character_tank"), "Tank");
}

TEST_F(LanguageFixture, ScreenTextsTakeTheLanguageAndItsFontAndComeBackToTheAuthoredOne) {
    engine::Text& label = Label("", "DejaVuSans-Bold");
    // Starts null and goes through all three calls. The label's first font has to be kept here,
    // because once the Korean font is set the label itself no longer knows what to go back to.
    std::shared_ptr<engine::Font> authored;
    ui->languageSet = LanguageSet::german;
    UI::UseLanguageFont(label, authored);
    // Localized is given neither a component nor a language, yet follows the language just set on
    // the scene's component.
    EXPECT_EQ(UI::Localized(TextKeys::kContinuePercentPassed, "40%"), "40% GESCHAFFT!");
    EXPECT_EQ(label.font->name(), "DejaVuSans-Bold");
    ui->languageSet = LanguageSet::korean;
    UI::UseLanguageFont(label, authored);
    EXPECT_EQ(UI::Localized(TextKeys::kLevelCompleteReward, "3"), "레벨 3 완료!");
    EXPECT_EQ(label.font->name(), "NotoSansCJK-KR-Bold");
    ui->languageSet = LanguageSet::english;
    UI::UseLanguageFont(label, authored);
    EXPECT_EQ(UI::Localized(TextKeys::kLevelCompleteHeading, "3"), "LEVEL 3\nCOMPLETE!");
    EXPECT_EQ(label.font->name(), "DejaVuSans-Bold");
}

TEST_F(LanguageFixture, AKeyATableLacksFallsBackToTheEnglishWithOneWarning) {
    LogCapture log;
    ui->languageSet = LanguageSet::spanish;
    EXPECT_EQ(ui->GetLocalizedText("no_such_key", "Fallback"), "Fallback");
    // Asked twice on purpose: the second lookup gives the same fallback but adds no warning, so a
    // text refreshed often doesn't flood the log.
    EXPECT_EQ(ui->GetLocalizedText("no_such_key", "Fallback"), "Fallback");
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("spanish"), std::string::npos);
    EXPECT_NE(log.warnings()[0].find("no_such_key"), std::string::npos);
    // A language outside the seven reads as English.
    ui->languageSet = static_cast<LanguageSet>(42);
    EXPECT_EQ(ui->GetLocalizedText("score", "SCORE"), "SCORE");
}

class SystemLanguageFixture : public LanguageFixture,
                              public ::testing::WithParamInterface<const char*> {
protected:
    // gtest sets the parameter before it constructs the fixture, so GetParam can already be used
    // here to configure the engine.
    SystemLanguageFixture() : LanguageFixture(GetParam()) {}
};

// Calls Init three times on one component, each time with a stronger source added: first only the
// system's language, then a saved one, then one for this run. The order matters, because each
// stage has to win over the sources left in place by the stages before it.
TEST_P(SystemLanguageFixture, StartUpTakesTheRunsThenTheSavedThenTheSystemsLanguage) {
    Data::DataManager& data = SavedProgress();
    // Stays English when the locale isn't recognised, as with "fr_FR.UTF-8", and that is also what
    // Init has to choose.
    LanguageSet fromSystem = LanguageSet::english;
    Settings::LanguageFromLocale(GetParam(), fromSystem);

    ui->Init();
    EXPECT_EQ(ui->languageSet, fromSystem);
    EXPECT_EQ(data.languageSet, fromSystem);
    EXPECT_FALSE(engine.Module<engine::SaveStore>().KeyExists("main.txt", "languageSet"))
        << "the system's language is taken again at the next start";
    EXPECT_TRUE(ui->initializationComplete);
    EXPECT_EQ(announcements, 1);

    // From here on the save holds Korean, which has to win over the system's language whatever the
    // parameter is.
    data.SaveLanguageSet(LanguageSet::korean);
    ui->Init();
    EXPECT_EQ(ui->languageSet, LanguageSet::korean);

    // The run's language wins over the saved one for this component only; the saved progress still
    // says Korean afterwards.
    ui->runLanguage = LanguageSet::portuguese;
    ui->Init();
    EXPECT_EQ(ui->languageSet, LanguageSet::portuguese);
    EXPECT_EQ(data.languageSet, LanguageSet::korean) << "a run's language is never saved";
}

INSTANTIATE_TEST_SUITE_P(Locales, SystemLanguageFixture,
                         ::testing::Values("zh_CN.UTF-8", "fr_FR.UTF-8", "de-DE", ""));

TEST_F(LanguageFixture, PickingALanguageSavesItAndAnnouncesIt) {
    Data::DataManager& data = SavedProgress();
    struct Case {
        const char* name;
        LanguageSet expected;
    };
    // The cases run in order on one component, so each starts from the language the last one left.
    // "klingon" and the capitalised "Japanese" both leave it at German, because a name has to
    // match in its lower-case spelling.
    const Case cases[] = {
        {"german", LanguageSet::german},
        {"klingon", LanguageSet::german},  // unknown: unchanged, still saved and announced
        {"Japanese", LanguageSet::german},
        {"japanese", LanguageSet::japanese},
        {"", LanguageSet::english},
    };
    int expectedAnnouncements = 0;
    for (const Case& c : cases) {
        ui->ChangeGameLanguage(c.name);
        EXPECT_EQ(ui->languageSet, c.expected) << c.name;
        // Counts up before comparing, so each pick must announce exactly once, even one that
        // changes nothing.
        EXPECT_EQ(++expectedAnnouncements, announcements) << c.name;
        EXPECT_TRUE(data.manuallyChangedLanguage);
        // Read from the store and not from `data`, to show that the choice was really saved.
        // English is the value for a missing entry, so it is the German and Japanese cases that
        // prove the saving.
        EXPECT_EQ(engine.Module<engine::SaveStore>().Load("main.txt", "languageSet",
                                                          LanguageSet::english),
                  c.expected)
            << c.name;
    }
}

TEST_F(LanguageFixture, SceneTextsFollowTheLanguageFromTheFrameItChanges) {
    engine::Text& label = Label("Sound On", "DejaVuSans");
    auto& replacer = label.gameObject().AddComponent<UI::TextReplacer>();
    replacer.key = "settings_sound_on";
    // A frame passes before Init, and the replacer must not subscribe yet: the language isn't
    // decided, so it could only show the wrong text.
    engine.Tick(1.0 / 60);
    EXPECT_FALSE(replacer.alreadySubscribed) << "waits for the language start-up";

    ui->runLanguage = LanguageSet::japanese;
    ui->Init();
    // The replacer may take some frames to notice that start-up is complete. The limit of 20 turns
    // one that never subscribes into a failed check and not an endless loop.
    for (int frame = 0; frame < 20 && !replacer.alreadySubscribed; ++frame) {
        engine.Tick(1.0 / 60);
    }
    ASSERT_TRUE(replacer.alreadySubscribed);
    EXPECT_EQ(label.text, "サウンド オン");
    EXPECT_EQ(label.font->name(), "NotoSansCJK-JP");

    // No tick follows this call, so the label has to change within the announcement itself; a text
    // that waited for the next frame would show the old language once more.
    ui->ChangeGameLanguage("spanish");
    EXPECT_EQ(label.text, "Sonido: sí");
    EXPECT_EQ(label.font->name(), "DejaVuSans") << "back to the authored font";
    ui->ChangeGameLanguage("english");
    EXPECT_EQ(label.text, "Sound On");
}

}  // namespace
}  // namespace Reachling
