/*
 * Drives the settings and language screens through clicks on object paths and checks what the
 * player would see together with what was written to the save. The fixture's constructor points
 * the engine's modules at an empty folder and the game's assets; Build then creates the managers,
 * the language component and the screens, so saved progress has to be written between the two.
 * Results are read back from the screens, the audio mixer, "main.txt", PlayerPreferences and a
 * haptics plugin that counts. The last test uses a bare engine to pin the defaults that apply
 * without a progress component.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Haptics.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/localisation/SettingsScreens.h"
#include "game/localisation/SettingsUI.h"
#include "game/progress/DataManager.h"
#include "game/progress/PlayerPreferences.h"
#include "game/services/HapticFeedbackManager.h"
#include "game/services/SoundManager.h"
#include "game/setup/GameSettings.h"

namespace Reachling {
namespace {

// Reports support so that triggers are passed on, and counts them instead of vibrating. The
// Haptics module takes ownership of the plugin, so the count lives in the fixture and is reached
// by reference.
class SettingsHaptics final : public engine::HapticsPlugin {
public:
    explicit SettingsHaptics(int& triggered) : triggered_(triggered) {}
    bool IsSupported() override { return true; }
    void Trigger(engine::HapticKind) override { ++triggered_; }

private:
    int& triggered_;
};

// The game scene's settings and language screens over saved progress in a fresh folder; a
// test may write "main.txt" first and then build.
class SettingsScreensFixture : public ::testing::Test {
protected:
    // Runs before the test body, so the folder, fonts, settings and plugin are in place before
    // Build creates components that rely on them.
    SettingsScreensFixture() {
        // The folder name depends on the process id alone, so a leftover from an interrupted run
        // could otherwise bring its own main.txt into a test.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine.Module<engine::SaveStore>().SetDirectory(dir.string());
        engine.Module<engine::FontLibrary>().SetFolder(REACHLING_ASSETS_DIR "/fonts");
        engine.Module<GameSettings>().Load(REACHLING_ASSETS_DIR);
        engine.Module<engine::Haptics>().SetPlugin(std::make_unique<SettingsHaptics>(haptics));
    }
    ~SettingsScreensFixture() override { std::filesystem::remove_all(dir); }

    // Creates the managers before the screens, runs one frame, and then calls Init on a language
    // component whose screens already exist. The pointers below stay null until this has run, so a
    // test calls it before touching them.
    void Build() {
        data = &engine.CreateObject("DataManager").AddComponent<Data::DataManager>();
        engine.CreateObject("SoundManager").AddComponent<SoundManager>();
        hapticsManager = &engine.CreateObject("Haptics").AddComponent<HapticFeedbackManager>();
        language = &engine.CreateObject("LanguageSelectUI").AddComponent<UI::LanguageSelectUI>();
        screens = UI::BuildSettingsScreens(engine, *language, REACHLING_ASSETS_DIR);
        engine.Tick();
        language->Init();
    }
    bool Click(const std::string& path) { return engine::EventSystem::ClickByPath(engine, path); }
    // Demands full alpha and raycast blocking together: a half-faded screen, or one that is
    // visible but lets clicks through, counts as not shown.
    static bool Shown(const engine::Ref<engine::CanvasGroup>& group) {
        return group->alpha == 1 && group->blocksRaycasts;
    }
    bool Muted() { return engine.Module<engine::AudioMixer>().muted(); }
    engine::SaveStore& saves() { return engine.Module<engine::SaveStore>(); }

    // The process id keeps test programs running side by side from deleting each other's saves.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("reachling-settings-" + std::to_string(::getpid()));
    engine::Engine engine;
    int haptics = 0;
    Data::DataManager* data = nullptr;
    HapticFeedbackManager* hapticsManager = nullptr;
    UI::LanguageSelectUI* language = nullptr;
    UI::SettingsScreens screens;
};

// Tests append a row's object name to these prefixes, so renaming an object along either path
// makes the clicks fail.
constexpr const char* kCard = "SettingsUI/Panel/Column/Card/";
constexpr const char* kLanguageCard = "LanguageScreen/Panel/Column/Card/";

TEST_F(SettingsScreensFixture, StartUpHidesBothScreensAndOpensNothing) {
    Build();
    EXPECT_FALSE(Shown(screens.settings->canvasGroup));
    EXPECT_FALSE(Shown(language->canvasGroup));
    EXPECT_FALSE(Muted());
    EXPECT_EQ(screens.settings->soundTMP->text, "Sound On");
}

TEST_F(SettingsScreensFixture, TheSoundToggleMutesTheMixerAndTheChoiceIsKeptForTheNextStart) {
    Build();
    screens.settings->Show();
    // Click returns whether the press landed, so a wrong path stops the test here instead of
    // showing up as a puzzling mute failure below.
    ASSERT_TRUE(Click(std::string(kCard) + "Sound"));
    EXPECT_TRUE(Muted());
    EXPECT_EQ(screens.settings->soundTMP->text, "Sound Off");
    EXPECT_FALSE(screens.settings->soundOn->enabled());
    EXPECT_TRUE(screens.settings->soundOff->enabled());
    // The fallback passed to Load is the opposite of the expected value, so a key that was not
    // written fails the check.
    EXPECT_TRUE(saves().Load("main.txt", "soundMuted", false));
}

TEST_F(SettingsScreensFixture, ASavedMuteHoldsFromTheFirstFrameWithTheToggleShowingOff) {
    // Written before Build because the mute must already hold after Build's single frame, without
    // a click.
    saves().Save("main.txt", "soundMuted", true);
    Build();
    EXPECT_TRUE(Muted());
    EXPECT_EQ(screens.settings->soundTMP->text, "Sound Off");
    EXPECT_TRUE(screens.settings->soundOff->enabled());
    screens.settings->Show();
    ASSERT_TRUE(Click(std::string(kCard) + "Sound"));
    EXPECT_FALSE(Muted());
    // The fallback is true here, so reading false proves that unmuting was saved too.
    EXPECT_FALSE(saves().Load("main.txt", "soundMuted", true));
}

TEST_F(SettingsScreensFixture, PickingALanguageSwitchesTheScreenInThatFrameAndGoesBackToSettings) {
    Build();
    std::vector<std::string> announced;
    // Collects a list rather than a flag, so the later comparison with exactly one "german" also
    // catches a pick that is announced twice.
    language->OnLanguageChanged.Add([&] { announced.push_back(ToString(language->languageSet)); });
    screens.settings->Show();
    ASSERT_TRUE(Click(std::string(kCard) + "Language"));
    EXPECT_TRUE(Shown(language->canvasGroup));
    EXPECT_FALSE(Shown(screens.settings->canvasGroup));
    // The language in use is marked by its button's sprite as soon as the screen opens.
    EXPECT_EQ(language->english.button->gameObject().GetComponent<engine::Image>()->sprite,
              language->selected);

    // No frame runs between this click and the checks below, so the texts, the save, the markers
    // and the return to the settings must all be updated within the click itself.
    ASSERT_TRUE(Click(std::string(kLanguageCard) + "german"));
    EXPECT_EQ(announced, std::vector<std::string>{"german"});
    EXPECT_FALSE(Shown(language->canvasGroup));
    EXPECT_TRUE(Shown(screens.settings->canvasGroup));
    EXPECT_EQ(screens.settings->soundTMP->text, "Ton an");
    EXPECT_EQ(language->settingsLanguageTMP->text, "Deutsch");
    EXPECT_EQ(language->settingsLanguageFlag->sprite, language->german.flag->sprite);
    EXPECT_EQ(saves().Load("main.txt", "languageSet", LanguageSet::english), LanguageSet::german);
    // Checks the whole set, so a button that keeps its old mark next to the new one is caught.
    for (UI::LanguageButton* button : language->Buttons()) {
        EXPECT_EQ(
            button->button->gameObject().GetComponent<engine::Image>()->sprite,
            button->language == LanguageSet::german ? language->selected : language->unselected)
            << ToString(button->language);
    }

    // Each button is written in its own language and that language's face.
    language->Show();
    // Picking German closed the language screen, which is why it was shown again before this
    // click.
    ASSERT_TRUE(Click(std::string(kLanguageCard) + "japanese"));
    EXPECT_EQ(language->japanese.text->text, "日本語");
    EXPECT_EQ(language->settingsLanguageTMP->font->name(), "NotoSansCJK-JP-Bold");
    // Japanese is now the game's language, yet the Korean button must keep the Korean face.
    EXPECT_EQ(language->korean.text->font->name(), "NotoSansCJK-KR-Bold");
    EXPECT_EQ(language->spanish.text->text, "Español");
}

// The Chinese, Korean and Japanese faces are large files: an English player who never opens
// the language screen loads none of them.
TEST_F(SettingsScreensFixture, TheLanguageScreenLoadsTheOtherScriptsFacesWhenItOpens) {
    Build();
    const engine::FontLibrary& fonts = engine.Module<engine::FontLibrary>();
    // Three bold and three regular faces; the two groups are expected to differ once the language
    // screen is open.
    const char* faces[] = {"NotoSansCJK-SC-Bold", "NotoSansCJK-KR-Bold", "NotoSansCJK-JP-Bold",
                           "NotoSansCJK-SC",      "NotoSansCJK-KR",      "NotoSansCJK-JP"};
    screens.settings->Show();
    engine.Tick();
    // Checked after a frame with the settings open, so neither start-up nor that screen may pull
    // in one of these faces.
    for (const char* face : faces) {
        EXPECT_FALSE(fonts.Loaded(face)) << face;
    }
    EXPECT_EQ(language->settingsLanguageTMP->text, "English");

    ASSERT_TRUE(Click(std::string(kCard) + "Language"));
    for (const char* face : faces) {
        // The expectation comes from the name: "NotoSansCJK-SC-Bold" contains "-Bold" and must be
        // loaded, while "NotoSansCJK-SC" does not and must still be absent.
        EXPECT_EQ(fonts.Loaded(face), std::string(face).find("-Bold") != std::string::npos) << face;
    }
    EXPECT_EQ(language->chinese.text->text, "中文");
    EXPECT_EQ(language->chinese.text->font->name(), "NotoSansCJK-SC-Bold");
    EXPECT_EQ(language->english.text->font, language->buttonFont);
}

TEST_F(SettingsScreensFixture, TheBackButtonClosesTheLanguageScreenWithoutChangingTheLanguage) {
    Build();
    // Starts true so that the false seen after opening the language screen proves the callback
    // ran; Back must then call it with true.
    bool storeShown = true;
    language->storeCanvases = [&](bool visible) { storeShown = visible; };
    screens.settings->Show();
    ASSERT_TRUE(Click(std::string(kCard) + "Language"));
    EXPECT_FALSE(storeShown);
    ASSERT_TRUE(Click(std::string(kLanguageCard) + "Back"));
    EXPECT_TRUE(storeShown);
    EXPECT_EQ(language->languageSet, LanguageSet::english);
    EXPECT_TRUE(Shown(screens.settings->canvasGroup));
    ASSERT_TRUE(Click(std::string(kCard) + "Close"));
    EXPECT_FALSE(Shown(screens.settings->canvasGroup));
}

TEST_F(SettingsScreensFixture, AccessibilitySwitchesAreSavedAndActOnTheGame) {
    Build();
    EXPECT_FALSE(PlayerPreferences::ReducedMotion());
    EXPECT_FALSE(PlayerPreferences::ColorBlindPalette());
    EXPECT_TRUE(PlayerPreferences::HapticsOn());
    // With vibration on by default, one hit brings the count to 1, the baseline for the check
    // after switching it off.
    hapticsManager->Good();
    EXPECT_EQ(haptics, 1);

    screens.settings->Show();
    // The row to click, its save key and the value after one click. The expected values are the
    // opposites of the defaults checked above.
    struct Case {
        const char* row;
        const char* key;
        bool expected;
    };
    const Case cases[] = {
        {"ColorBlindPalette", "colorBlindPalette", true},
        {"ReducedMotion", "reducedMotion", true},
        {"Vibration", "hapticsOn", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Click(std::string(kCard) + c.row)) << c.row;
        // Passing the negated value as the fallback makes a missing key fail for both true and
        // false expectations.
        EXPECT_EQ(saves().Load("main.txt", c.key, !c.expected), c.expected) << c.row;
    }
    EXPECT_TRUE(PlayerPreferences::ReducedMotion());
    EXPECT_TRUE(PlayerPreferences::ColorBlindPalette());
    EXPECT_FALSE(PlayerPreferences::HapticsOn());
    hapticsManager->Perfect();
    EXPECT_EQ(haptics, 1) << "vibration off: nothing reaches the device";
    // The switch shows the state: the knob on the "on" side for the palette.
    EXPECT_GT(screens.settings->colorBlindPalette.knob->anchoredPosition().x, 0);
    // Vibration was switched off, so its knob sits on the negative side.
    EXPECT_LT(screens.settings->haptics.knob->anchoredPosition().x, 0);
}

// With no DataManager in the engine the getters answer from their defaults, which match what a
// fresh save gives in the accessibility test.
TEST(PlayerPreferencesTest, WithoutSavedProgressTheGamePlaysAsItAlwaysHas) {
    engine::Engine engine;
    EXPECT_FALSE(PlayerPreferences::ReducedMotion());
    EXPECT_FALSE(PlayerPreferences::ColorBlindPalette());
    EXPECT_TRUE(PlayerPreferences::HapticsOn());
    EXPECT_EQ(engine.FindObjectOfType<Data::DataManager>(), nullptr) << "looked up, not created";
}

}  // namespace
}  // namespace Reachling
