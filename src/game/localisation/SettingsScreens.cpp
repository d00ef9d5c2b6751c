/*
 * Builds two hidden full-screen panels in code, one for settings and one for choosing a language,
 * and paints their icons from small inside-or-outside tests. BuildSettingsScreens makes both with
 * one kit and one set of flags, and hands the widgets to SettingsUI and LanguageSelectUI, which
 * act when a button is pressed. The settings screen must be built before the language label is
 * refreshed, since that label sits in one of its rows. OpenSettingsFromStore is a separate step
 * that joins the finished screens to a store.
 */
#include "game/localisation/SettingsScreens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localisation/FlagPictures.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/localisation/SettingsUI.h"
#include "game/localisation/TextKeys.h"
#include "game/setup/GameSettings.h"
#include "game/store/NewStoreUIButtons.h"
#include "game/store/StoreUI.h"
#include "game/ui/ScreenKit.h"

namespace Reachling::UI {

namespace {

using engine::Color;
using engine::HexColor;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using namespace ScreenLook;

// Over the game's screens and the store (200 to 301), under the scene blackout.
constexpr int kSettingsSortingOrder = 500;
// One above the settings, which stay open underneath: the language entry shows this screen without
// hiding the other.
constexpr int kLanguageSortingOrder = 501;
constexpr Vector2 kRowSize{800, 150};
constexpr Vector2 kFlagSize{105, 70};
constexpr float kSwitchTravel = 70;

// Measures from the box's centre. Each axis counts only what lies past the straight part, so the
// last test rounds the corners. With half {400, 75} and radius 75, the point (390, 40) gives 65
// and 40, and 4225 + 1600 = 5825 is over 5625: outside. The point (390, 0) gives 4225: inside. The
// radius should be no larger than the smaller half size.
bool InsideRoundedBox(float x, float y, Vector2 half, float radius) {
    float qx = std::max(std::fabs(x) - (half.x - radius), 0.0f);
    float qy = std::max(std::fabs(y) - (half.y - radius), 0.0f);
    return std::fabs(x) <= half.x && std::fabs(y) <= half.y && qx * qx + qy * qy <= radius * radius;
}

// Distance from (x, y) to the nearest point of the segment from a to b. The clamp keeps that point
// between the ends, which gives strokes round caps: for (0.5, 0.5) and a segment from (-0.3, -0.3)
// to (0.3, 0.3), t comes to 1.33, is held at 1, and the distance is that to b, about 0.28. The two
// ends must differ, or the division is by zero.
float SettingsSegmentDistance(float x, float y, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float t =
        std::clamp(((x - a.x) * ab.x + (y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    float dx = x - (a.x + ab.x * t);
    float dy = y - (a.y + ab.y * t);
    return std::sqrt(dx * dx + dy * dy);
}

// The current language's button is filled; the others are outlined in the same colour.
std::shared_ptr<engine::Sprite> OutlinedPill(ScreenKit& kit, Vector2 size, float thickness) {
    // Taking the thickness off both halves keeps the arc centres in place, so the ring is equally
    // wide all round: for an 800 by 150 pill with thickness 6, 400 - 75 and 394 - 69 are both 325.
    Vector2 half = size * 0.5f;
    Vector2 innerHalf = half - Vector2{thickness, thickness};
    return kit.pictures.Painted("outlinedPill", size, [half, innerHalf](float x, float y) {
        return InsideRoundedBox(x, y, half, half.y) &&
               !InsideRoundedBox(x, y, innerHalf, innerHalf.y);
    });
}

// A loudspeaker, with sound waves when on and a cross when off.
std::shared_ptr<engine::Sprite> Speaker(ScreenKit& kit, float size, bool on) {
    return kit.pictures.Painted(
        on ? "speakerOn" : "speakerOff", {size, size}, [size, on](float x, float y) {
            float u = x / size;
            float v = y / size;
            bool box = u > -0.42f && u < -0.22f && std::fabs(v) < 0.13f;
            // The half height grows from 0.13 at the box to about 0.42 at the mouth: 0.13 + 0.24 *
            // 1.2 = 0.418 of the size.
            bool cone = u >= -0.22f && u < 0.02f && std::fabs(v) < 0.13f + (u + 0.22f) * 1.2f;
            if (box || cone) {
                return true;
            }
            // The waves are rings around a point just left of the middle, cut to a wedge that
            // opens to the right.
            float r = std::sqrt((u + 0.02f) * (u + 0.02f) + v * v);
            if (on) {
                bool facing = u > 0.06f && std::fabs(v) < (u + 0.02f) * 1.1f;
                bool wave1 = r > 0.16f && r < 0.23f;
                bool wave2 = r > 0.31f && r < 0.38f;
                return facing && (wave1 || wave2);
            }
            // A stroke reaches 0.04 to each side of its line, so at size 96 it is about 7.7 wide.
            float d1 = SettingsSegmentDistance(u, v, {0.14f, -0.14f}, {0.40f, 0.14f});
            float d2 = SettingsSegmentDistance(u, v, {0.14f, 0.14f}, {0.40f, -0.14f});
            return std::min(d1, d2) < 0.04f;
        });
}

std::shared_ptr<engine::Sprite> Cross(ScreenKit& kit, float size) {
    return kit.pictures.Painted("closeCross", {size, size}, [size](float x, float y) {
        float u = x / size;
        float v = y / size;
        float d1 = SettingsSegmentDistance(u, v, {-0.3f, -0.3f}, {0.3f, 0.3f});
        float d2 = SettingsSegmentDistance(u, v, {-0.3f, 0.3f}, {0.3f, -0.3f});
        return std::min(d1, d2) < 0.07f;
    });
}

// A chevron pointing right, or left for the back button.
std::shared_ptr<engine::Sprite> Chevron(ScreenKit& kit, float size, bool right) {
    return kit.pictures.Painted(
        right ? "chevronRight" : "chevronLeft", {size, size}, [size, right](float x, float y) {
            // Flipping x mirrors the shape, so both directions share the two strokes that meet at
            // (0.15, 0).
            float u = (right ? x : -x) / size;
            float v = y / size;
            float d1 = SettingsSegmentDistance(u, v, {-0.12f, 0.3f}, {0.15f, 0});
            float d2 = SettingsSegmentDistance(u, v, {-0.12f, -0.3f}, {0.15f, 0});
            return std::min(d1, d2) < 0.07f;
        });
}

// A full-screen panel with a shade that takes every touch, hidden behind its canvas group.
RectTransform& ModalPanel(engine::Engine& engine, ScreenCanvas& screen,
                          engine::CanvasGroup*& group) {
    RectTransform& panel =
        RectTransform::CreateObject(engine, "Panel", &screen.canvas->transform());
    panel.Stretch();
    panel.transform().SetSiblingIndex(0);
    // The caller gets the group through the reference and hides the panel with it once the screen
    // is built.
    group = &panel.gameObject().AddComponent<engine::CanvasGroup>();
    engine::RawImage& shade = RectTransform::CreateObject(engine, "Shade", &panel.transform())
                                  .gameObject()
                                  .AddComponent<engine::RawImage>();
    shade.rectTransform()->Stretch();
    shade.texture =
        engine::ShapePictures::Gradient(HexColor(0x2A2F6B, 0.97f), HexColor(0x0E1026, 0.99f));
    return panel;
}

// A row of the settings card: a pill that is one button, with a label left of centre.
struct SettingsRow {
    Image* background = nullptr;
    engine::Button* button = nullptr;
    Text* label = nullptr;
};

SettingsRow Row(ScreenKit& kit, Transform& card, const std::string& name, float y,
                const TextKey* key, float labelX, float labelWidth, Color color) {
    SettingsRow row;
    row.background = &kit.Pill(name, card, kTop, kRowSize, {0, y}, color);
    row.button = &kit.ButtonOn(*row.background);
    Transform& at = row.background->transform();
    // A fixed text gets its key here. Without a key the label starts empty: the sound row is
    // filled by SettingsUI::UpdateSoundText and the language row through
    // LanguageSelectUI::settingsLanguageTMP.
    if (key) {
        row.label = &kit.Label("Label", at, kCentre, {labelWidth, 130}, {labelX, 0}, *key, 48,
                               Color::White());
    } else {
        row.label = &kit.Label("Label", at, kCentre, {labelWidth, 130}, {labelX, 0}, "", 52,
                               Color::White());
    }
    // The text starts at labelX - labelWidth / 2 from the row's centre: -90 - 270 = -360 for the
    // switch rows, which is 40 in from the left edge.
    row.label->alignment = TextAnchor::MiddleLeft;
    return row;
}

SettingsUI::Switch AddSwitch(ScreenKit& kit, Transform& row) {
    SettingsUI::Switch toggle;
    Image& track = kit.Pill("Switch", row, {1, 0.5f}, {150, 84}, {-40, 0}, HexColor(0x596387));
    toggle.track = &track;
    Image& knob = kit.Box("Knob", track.transform(), kCentre, {64, 64}, {0, 0}, Color::White(),
                          kit.pictures.Disc(64));
    toggle.knob = knob.rectTransform();
    // Switch::Show moves the knob half of this to either side of the centre. At 35 its edge is at
    // 35 + 32 = 67, inside the track's 75 by 8. Until the first Show the knob rests in the middle.
    toggle.knobTravel = kSwitchTravel;
    return toggle;
}

SettingsUI& BuildSettingsScreen(engine::Engine& engine, ScreenKit& kit, ScreenCanvas& screen,
                                FlagPictures& flags, LanguageSelectUI& language) {
    engine::CanvasGroup* group = nullptr;
    RectTransform& panel = ModalPanel(engine, screen, group);
    RectTransform& column = kit.Node("Column", panel.transform(), kTop, {1125, 2436});
    Image& card = kit.Card("Card", column.transform(), kCentre, {940, 1440}, {0, -40});
    Transform& cc = card.transform();
    kit.Label("Title", cc, kTop, {640, 130}, {0, -30}, TextKeys::kSettingsTitle, 62,
              HexColor(kGold));
    Image& close = kit.Box("Close", cc, kTopRight, {110, 110}, {-40, -40},
                           HexColor(0xFFFFFF, 0.14f), kit.pictures.Disc(110));
    kit.Box("Cross", close.transform(), kCentre, {80, 80}, {0, 0}, Color::White(), Cross(kit, 80));
    engine::Button& closeButton = kit.ButtonOn(close);

    SettingsRow sound = Row(kit, cc, "Sound", -290, nullptr, 30, 540, HexColor(kMint));
    Transform& soundAt = sound.background->transform();
    Image& on = kit.Box("SoundOn", soundAt, {0, 0.5f}, {96, 96}, {40, 0}, Color::White(),
                        Speaker(kit, 96, true));
    Image& off = kit.Box("SoundOff", soundAt, {0, 0.5f}, {96, 96}, {40, 0}, Color::White(),
                         Speaker(kit, 96, false));
    // Both icons lie on the same spot, so one of the two must be off. SettingsUI reads whether
    // sound is on from the first icon, and its Start sets the pair from the saved choice.
    off.SetEnabled(false);

    SettingsRow entry = Row(kit, cc, "Language", -470, nullptr, 25, 500, HexColor(kSky, 0.3f));
    Transform& entryAt = entry.background->transform();
    Image& flag = kit.Box("Flag", entryAt, {0, 0.5f}, kFlagSize, {45, 0}, Color::White(),
                          flags.Flag(LanguageSet::english, kFlagSize));
    kit.Box("Chevron", entryAt, {1, 0.5f}, {70, 70}, {-40, 0}, Color::White(),
            Chevron(kit, 70, true));

    Text& heading = kit.Label("AccessibilityTitle", cc, kTop, {800, 100}, {0, -650},
                              TextKeys::kAccessibilityTitle, 50, HexColor(kMuted));
    heading.wrap = false;
    const Color rowColor = HexColor(kInk, 0.7f);
    SettingsRow palette =
        Row(kit, cc, "ColorBlindPalette", -800, &TextKeys::kColorBlindPalette, -90, 540, rowColor);
    SettingsRow motion =
        Row(kit, cc, "ReducedMotion", -980, &TextKeys::kReducedMotion, -90, 540, rowColor);
    SettingsRow vibration =
        Row(kit, cc, "Vibration", -1160, &TextKeys::kVibration, -90, 540, rowColor);

    auto& settings = screen.canvas->gameObject().AddComponent<SettingsUI>();
    settings.canvasGroup = group;
    settings.soundOn = &on;
    settings.soundOff = &off;
    settings.soundTMP = sound.label;
    // Taken while the label still has the face it was built with; UpdateSoundText hands it on with
    // each new text.
    settings.originalSoundTextFont = sound.label->font;
    settings.colorBlindPalette = AddSwitch(kit, palette.background->transform());
    settings.reducedMotion = AddSwitch(kit, motion.background->transform());
    settings.haptics = AddSwitch(kit, vibration.background->transform());
    SettingsUI* screenUI = &settings;
    closeButton.onClick.Add(screenUI, &SettingsUI::Close);
    sound.button->onClick.Add(screenUI, &SettingsUI::ToggleMute);
    entry.button->onClick.Add(screenUI, &SettingsUI::ShowLanguageMenu);
    palette.button->onClick.Add(screenUI, &SettingsUI::ToggleColorBlindPalette);
    motion.button->onClick.Add(screenUI, &SettingsUI::ToggleReducedMotion);
    vibration.button->onClick.Add(screenUI, &SettingsUI::ToggleHaptics);
    language.settingsLanguageTMP = entry.label;
    language.settingsLanguageFlag = &flag;
    group->Show(false);
    return settings;
}

void BuildLanguageScreen(engine::Engine& engine, ScreenKit& kit, ScreenCanvas& screen,
                         FlagPictures& flags, LanguageSelectUI& language) {
    engine::CanvasGroup* group = nullptr;
    RectTransform& panel = ModalPanel(engine, screen, group);
    RectTransform& column = kit.Node("Column", panel.transform(), kTop, {1125, 2436});
    Image& card = kit.Card("Card", column.transform(), kCentre, {940, 1560}, {0, -40});
    Transform& cc = card.transform();
    kit.Label("Title", cc, kTop, {640, 130}, {0, -30}, TextKeys::kLanguageTitle, 62,
              HexColor(kGold));
    Image& back = kit.Box("Back", cc, kTopLeft, {110, 110}, {40, -40}, HexColor(0xFFFFFF, 0.14f),
                          kit.pictures.Disc(110));
    kit.Box("Chevron", back.transform(), kCentre, {80, 80}, {0, 0}, Color::White(),
            Chevron(kit, 80, false));
    engine::Button& backButton = kit.ButtonOn(back);
    backButton.onClick.Add(&language, &LanguageSelectUI::Hide);

    language.selected = kit.pictures.Rounded(kRowSize, kRowSize.y / 2);
    language.unselected = OutlinedPill(kit, kRowSize, 6);
    // Steps of 180 take seven buttons from -260 to -1340. An eighth at -1520 would run past the
    // end of the card, which is 1560 tall.
    float y = -260;
    for (LanguageButton* entry : language.Buttons()) {
        const LanguageSet own = entry->language;
        const char* name = ToString(own);
        Image& image =
            kit.Box(name, cc, kTop, kRowSize, {0, y}, HexColor(kMint), language.unselected);
        engine::Button& button = kit.ButtonOn(image);
        // The handler keeps two raw pointers: the language state and the text from ToString must
        // both outlive the button.
        LanguageSelectUI* target = &language;
        button.onClick.Add([target, name] { target->ChangeGameLanguage(name); });
        Image& flag = kit.Box("Flag", image.transform(), {0, 0.5f}, kFlagSize, {45, 0},
                              Color::White(), flags.Flag(own, kFlagSize));
        // Named when the screen opens (LanguageSelectUI::Show), so the Chinese, Korean and
        // Japanese faces load only then.
        Text& label = kit.Label("Label", image.transform(), kCentre, {500, 130}, {25, 0},
                                std::string(), 56, Color::White());
        label.font = nullptr;
        entry->button = &button;
        entry->text = &label;
        entry->flag = &flag;
        y -= 180;
    }
    language.buttonFont = kit.bold;
    language.canvasGroup = group;
    group->Show(false);
    language.UpdateButtonVisuals();
}

}  // namespace

SettingsScreens BuildSettingsScreens(engine::Engine& engine, LanguageSelectUI& language,
                                     const std::string& assetsDir) {
    // A settings object given beforehand wins. Otherwise this points into the GameSettings module
    // without copying, so the module must stay alive as long as the language state uses it; with
    // no module the pointer stays null.
    if (!language.settings) {
        if (const GameSettings* game = engine.FindModule<GameSettings>()) {
            language.settings = &game->language;
        }
    }
    // The canvas comes first because the kit and the flags need its pixels per unit. The language
    // screen reuses both, so its pictures are painted at the settings canvas's scale.
    ScreenCanvas settingsCanvas = MakeScreen(engine, "SettingsUI", kSettingsSortingOrder);
    ScreenKit kit(engine, settingsCanvas.canvas->pixelsPerUnit(), assetsDir);
    FlagPictures flags(settingsCanvas.canvas->pixelsPerUnit());
    SettingsUI& settings = BuildSettingsScreen(engine, kit, settingsCanvas, flags, language);
    ScreenCanvas languageCanvas = MakeScreen(engine, "LanguageScreen", kLanguageSortingOrder);
    BuildLanguageScreen(engine, kit, languageCanvas, flags, language);
    language.UpdateSettingsButtonText();
    return {&settings, &language};
}

void OpenSettingsFromStore(const SettingsScreens& screens, StoreUI* store) {
    NewStoreUIButtons* buttons = store ? store->storeUIButtons.Get() : nullptr;
    // If the store, its buttons or either screen is missing, nothing is connected at all.
    if (!buttons || !screens.settings || !screens.language) {
        return;
    }
    buttons->onSettingsClicked.Add(screens.settings, &SettingsUI::Show);
    // The handler outlives this call and perhaps the store, so it holds a Ref and looks it up each
    // time; once the store is gone it does nothing. Assigning replaces a handler set for an
    // earlier store.
    engine::Ref<StoreUI> layers = store;
    screens.language->storeCanvases = [layers](bool visible) {
        if (StoreUI* shown = layers.Get()) {
            shown->ShowCanvas(visible);
            shown->ShowBGCanvas(visible);
            shown->ShowTopCanvas(visible);
        }
    };
}

}  // namespace Reachling::UI
