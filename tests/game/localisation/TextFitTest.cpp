/*
 * Lays out the texts of the built game scene in seven languages at three screen widths and looks
 * for missing glyphs, drawing outside the box and split words. The fixture registers the loading
 * and game scenes, starts the first and runs frames until the tests can rely on the game scene and
 * its screens. A test then changes the language or opens a screen, lets a few frames pass and
 * calls ExpectEveryTextFits, which gathers layout problems in a map that the test turns into
 * failures at the end. The same scene also serves a click-through from the store to the settings
 * and the language screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/levels/LevelSet.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/localisation/SettingsUI.h"
#include "game/progress/ContinueUI.h"
#include "game/progress/GameOverUI.h"
#include "game/progress/GameplayUI.h"
#include "game/progress/LevelCompleteUI.h"
#include "game/progress/RewardUI.h"
#include "game/setup/GameScenes.h"
#include "game/setup/Playfield.h"
#include "game/store/StoreScreen.h"
#include "game/store/StoreUI.h"
#include "game/targets/ScoreUI.h"
#include "game/ui/TextFitter.h"
#include "support/TempPath.h"

namespace Reachling {
namespace {

namespace fs = std::filesystem;

// A hand-kept list: a language is covered by the fit test once it is named here.
constexpr LanguageSet kFitLanguages[] = {
    LanguageSet::english,    LanguageSet::chinese,  LanguageSet::spanish, LanguageSet::korean,
    LanguageSet::portuguese, LanguageSet::japanese, LanguageSet::german};

// Codepoints of UTF-8 text; a malformed byte reads as itself.
std::vector<char32_t> FitCodepoints(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow: 0xE6 lies between 0xE0 and 0xF0, so two do.
        // Bytes below 0xC0 stand alone.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The shifted mask keeps the lead byte's payload bits. For 0xC3 0xB1, extra is 1, the mask
        // is 0x1F and cp starts as 3; the loop then gives (3 << 6) | 0x31, which is 0xF1, the
        // letter ñ.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        // The size check keeps a sequence cut off at the end of the string from reading past it.
        for (int k = 1; k <= extra && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Walks up to the root and puts each parent's name in front, giving a path such as
// "Panel/Card/Label", so a failure can be traced to its object.
std::string ObjectPath(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* at = object.transform().parent(); at; at = at->parent()) {
        path = at->gameObject().name() + "/" + path;
    }
    return path;
}

// The whole game scene as the program builds it, on a fresh save, at one screen width.
class TextFitFixture : public ::testing::TestWithParam<int> {
protected:
    // The height follows from the width in integer arithmetic, multiplying first: 1125 gives 2436
    // and 1080 gives 2338. Dividing first would reduce the ratio to 2.
    TextFitFixture()
        : engine(engine::EngineConfig{
              .screen = {.width = GetParam(), .height = GetParam() * 2436 / 1125}}) {
        // A static switch that outlives the fixture, so the destructor turns the output back on
        // for later tests.
        engine::Log::SetStderrEnabled(false);
        fs::remove_all(save);
        fs::create_directories(save);
        engine.Module<engine::SaveStore>().SetDirectory(save);
        engine.Module<engine::FontLibrary>().SetFolder(REACHLING_ASSETS_DIR "/fonts");
        // A non-fatal check, because gtest's ASSERT macros return from the function and cannot be
        // used in a constructor. The levels must be loaded before the game scene's callback reads
        // them.
        EXPECT_EQ(LoadLevelSet(REACHLING_ASSETS_DIR, *levels).error, "");
        engine.RegisterScene(kLoadingScene, [](engine::Scene& scene) {
            BuildLoadingScene(scene, REACHLING_ASSETS_DIR);
        });
        // The callback runs when the scene is built, not here, so field holds its default value
        // until the frames played below have reached the game scene.
        engine.RegisterScene(kGameScene, [this](engine::Scene& scene) {
            field = BuildGameScene(scene, REACHLING_ASSETS_DIR, *levels);
        });
        engine.LoadSceneAsync(kLoadingScene);
        // Loading is asynchronous and passes through the loading scene first; these frames give
        // both scenes time to be built.
        Play(240);
    }
    ~TextFitFixture() override {
        engine::Log::SetStderrEnabled(true);
        // The error-code overload keeps a failed clean-up from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(save, ignored);
    }

    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick();
        }
    }

    // Every text of the scene, shown or not, laid out in its own box: the glyphs it draws
    // must stay inside the box, every character must be in its font, and outside Chinese and
    // Japanese (which break between any two characters) no word may be split across lines.
    void ExpectEveryTextFits(LanguageSet language, const char* moment) {
        // A hidden text fits itself before it is next drawn; fit them all now.
        std::vector<UI::TextFitter*> fitters;
        engine.FindObjectsOfType(fitters, true);
        for (UI::TextFitter* fitter : fitters) {
            fitter->Fit();
        }
        std::vector<engine::Text*> texts;
        engine.FindObjectsOfType(texts, true);
        // Without this, a scene that failed to build would pass, having no text to complain about.
        ASSERT_FALSE(texts.empty());
        const bool breaksAnywhere =
            language == LanguageSet::chinese || language == LanguageSet::japanese;
        for (engine::Text* text : texts) {
            const engine::RectTransform* rect = text->rectTransform();
            // An empty text draws nothing, and one without a font or rectangle cannot be measured.
            if (text->text.empty() || !text->font || !rect) {
                continue;
            }
            const std::string where =
                std::string(ToString(language)) + " at " + std::to_string(GetParam()) + " (" +
                moment + "): " + ObjectPath(text->gameObject()) + " \"" + text->text + "\"";
            for (char32_t cp : FitCodepoints(text->text)) {
                // Line breaks and spaces draw nothing, so a font need not supply a glyph for them.
                if (cp != '\n' && cp != ' ') {
                    EXPECT_TRUE(text->font->HasGlyph(cp))
                        << where << " has no glyph U+" << std::hex << static_cast<int>(cp) << " in "
                        << text->font->name();
                }
            }
            const engine::Rect box = rect->rect();
            // Read after the fitters have run, so it describes the text as Fit left it.
            const engine::TextStyle style{text->fontSize, text->alignment, text->wrap,
                                          text->lineSpacing};
            layout.Layout(text->text, *text->font, style, box);
            // BuildQuads is given no text of its own: it works from the lines that Layout has just
            // stored, so the two calls must stay in this order.
            layout.BuildQuads(*text->font, 2, quads);
            // Tolerance on each side of the box, and once on the word width below: in a box from 0
            // to 300, a glyph may reach from -2 to 302.
            constexpr float kSlack = 2;
            for (const engine::GlyphQuad& quad : quads) {
                bool inside = quad.rect.x >= box.x - kSlack && quad.rect.y >= box.y - kSlack &&
                              quad.rect.xMax() <= box.xMax() + kSlack &&
                              quad.rect.yMax() <= box.yMax() + kSlack;
                if (!inside) {
                    Report(where, "draws outside its " + std::to_string(int(box.width)) + " x " +
                                      std::to_string(int(box.height)) + " box");
                    // One glyph outside is enough; the rest would only repeat the same report for
                    // this text.
                    break;
                }
            }
            // Text that does not wrap has no line breaks to put inside a word, and in Chinese and
            // Japanese such a break is allowed.
            if (!text->wrap || breaksAnywhere) {
                continue;
            }
            // Wrapping is switched off so that the measured x is the word's full width on a single
            // line.
            engine::TextStyle oneLine = style;
            oneLine.wrap = false;
            size_t start = 0;
            const std::string& s = text->text;
            while (start < s.size()) {
                // Splits at spaces and line breaks. For "Ton an", end is 3 and the word is "Ton";
                // start moves to 4, no separator is found, and the rest, "an", is the last word.
                // Two separators in a row give an empty word, which is skipped.
                size_t end = s.find_first_of(" \n", start);
                std::string word = s.substr(start, end == std::string::npos ? end : end - start);
                // A word wider than its box cannot stay whole on one line, so wrapping would have
                // to cut it.
                if (!word.empty() &&
                    layout.Measure(word, *text->font, oneLine).x > box.width + kSlack) {
                    Report(where, "splits the word \"" + word + "\"");
                }
                start = end == std::string::npos ? s.size() : end + 1;
            }
        }
    }

    // One line per text and fault, however many moments show it.
    void Report(const std::string& where, const std::string& problem) {
        size_t moment = where.rfind(" (");
        // emplace leaves an existing entry alone, so a problem that comes up again keeps the place
        // where it was first seen.
        problems.emplace(where.substr(0, moment) + " " + problem, where.substr(moment + 1));
    }
    static std::string Hex(char32_t cp) {
        static const char* digits = "0123456789ABCDEF";
        std::string out;
        for (int shift = 16; shift >= 0; shift -= 4) {
            out += digits[(cp >> shift) & 0xF];
        }
        return out;
    }

    // Filled by Report over all languages and moments of one test; gtest builds a new fixture for
    // the next test, so it starts empty there.
    std::map<std::string, std::string> problems;
    // The width in the name keeps the saves of the three parameter values apart.
    fs::path save = TempPath("reachling-textfit-" + std::to_string(GetParam()));
    std::shared_ptr<LevelSet> levels = std::make_shared<LevelSet>();
    engine::Engine engine;
    Playfield field;
    // Scratch objects reused from text to text; they hold results for the text measured last.
    engine::TextLayout layout;
    std::vector<engine::GlyphQuad> quads;
};

TEST_P(TextFitFixture, EveryTextFitsItsBoxInEveryLanguage) {
    UI::LanguageSelectUI* language = UI::LanguageSelectUI::Instance();
    ASSERT_TRUE(language && field.screens.gameOver && field.screens.reward);
    GameScreens& screens = field.screens;
    // The texts the code writes, with the widest values they take.
    struct Moment {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture: they use the screens passed in
        // or reach a screen through its Instance.
        void (*show)(GameScreens&);
    };
    // Nothing is closed between entries, so a later moment is measured with the earlier ones'
    // screens and values still in place.
    const Moment moments[] = {
        {"the hit ratings", [](GameScreens& s) { s.score->ShowHitText(HitResult::Great, 888, 0); }},
        {"a Good", [](GameScreens& s) { s.score->ShowHitText(HitResult::Good, 888, 0); }},
        {"a Perfect combo",
         [](GameScreens& s) { s.score->ShowHitText(HitResult::Perfect, 888, 3); }},
        {"the level-complete heading",
         [](GameScreens& s) { s.gameplay->levelCompleteUI->Show(888); }},
        {"the game over", [](GameScreens& s) { s.gameOver->ShowGameOver(88888, 88888); }},
        {"the reward", [](GameScreens& s) { s.reward->Show(888, true); }},
        {"the settings", [](GameScreens&) { UI::SettingsUI::Instance()->Show(); }},
        {"the sound off", [](GameScreens&) { UI::SettingsUI::Instance()->ToggleMute(); }},
        {"the language screen", [](GameScreens&) { UI::LanguageSelectUI::Instance()->Show(); }},
    };
    for (LanguageSet each : kFitLanguages) {
        language->ChangeGameLanguage(ToString(each));
        // Gives the changed texts two frames to settle before they are measured.
        Play(2);
        ExpectEveryTextFits(each, "as built");
        for (const Moment& moment : moments) {
            moment.show(screens);
            Play(2);
            ExpectEveryTextFits(each, moment.name);
        }
        // The moments toggled the mute once, so this second toggle turns the sound back on.
        // Without it the next language would start muted, and its "sound off" moment would show
        // the sound on.
        UI::SettingsUI::Instance()->ToggleMute();
    }
    // Reported after the loop, so one run lists the problems of all languages together.
    for (const auto& [problem, first] : problems) {
        ADD_FAILURE() << GetParam() << " wide, " << problem << "; first seen " << first;
    }
}

// The store starts only when it first opens, long after the game's language was chosen.
TEST_P(TextFitFixture, TheStoreFirstOpenedInAnotherLanguageShowsItsTexts) {
    // The language must change before the store is first shown; the other order would test
    // switching an already started store.
    UI::LanguageSelectUI::Instance()->ChangeGameLanguage(ToString(LanguageSet::japanese));
    Play(2);
    UI::StoreUI::Instance()->Show();
    Play(60);
    ExpectEveryTextFits(LanguageSet::japanese, "the store opened");
    for (const auto& [problem, first] : problems) {
        ADD_FAILURE() << GetParam() << " wide, " << problem << "; first seen " << first;
    }
}

TEST_P(TextFitFixture, TheStoresGearOpensTheSettingsAndTheLanguageScreenHidesTheStore) {
    UI::StoreUI* store = UI::StoreUI::Instance();
    ASSERT_TRUE(store);
    store->Show();
    // Lets the store finish opening before its gear is clicked.
    Play(90);
    ASSERT_TRUE(engine::EventSystem::ClickByPath(engine, UI::kStoreSettingsButtonPath));
    UI::SettingsUI* settings = UI::SettingsUI::Instance();
    EXPECT_EQ(settings->canvasGroup->alpha, 1);
    ASSERT_TRUE(engine::EventSystem::ClickByPath(engine, "SettingsUI/Panel/Column/Card/Language"));
    // The store is drawn in three separate layers, and one left visible would show around the
    // language screen. No frame runs after the click, so they must hide at once.
    for (engine::CanvasGroup* layer :
         {store->canvasGroup.Get(), store->bgCanvasGroup.Get(), store->topCanvasGroup.Get()}) {
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->alpha, 0) << "the store's layers hide while the language screen is open";
    }
    ASSERT_TRUE(engine::EventSystem::ClickByPath(engine, "LanguageScreen/Panel/Column/Card/Back"));
    // Back must restore both levels: the settings the language screen came from and the store
    // beneath them.
    EXPECT_EQ(settings->canvasGroup->alpha, 1);
    EXPECT_EQ(store->canvasGroup->alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, TextFitFixture, ::testing::Values(1080, 1125, 1536));

}  // namespace
}  // namespace Reachling
