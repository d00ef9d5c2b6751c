#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/core/Accessible.h"

namespace engine {
class CanvasGroup;
class Font;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Reachling::UI {

// The settings screen, opened from the store: the sound toggle, the language entry that opens
// the language screen, and the accessibility switches (colour-blind zones, reduced motion,
// vibration). Every choice is saved with the progress and read back at the next start.
class SettingsUI : public Accessible<SettingsUI> {
public:
    // An on/off switch: its track takes the "on" colour and its knob slides right when on.
    struct Switch {
        engine::Ref<engine::Image> track;
        engine::Ref<engine::RectTransform> knob;
        float knobTravel = 0;
        void Show(bool on);
    };

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> soundOn;
    engine::Ref<engine::Image> soundOff;
    engine::Ref<engine::Text> soundTMP;
    std::shared_ptr<engine::Font> originalSoundTextFont;
    Switch colorBlindPalette;
    Switch reducedMotion;
    Switch haptics;

    void Show();
    void Hide();
    void Close() { Hide(); }
    void ToggleMute();
    void ShowLanguageMenu();
    void UpdateSoundText(bool isOn);
    void EnableCanvasGroup(bool enabled);
    void ToggleColorBlindPalette();
    void ToggleReducedMotion();
    void ToggleHaptics();

    void Start() override;
    void OnDestroy() override;

private:
    bool SoundIsOn() const;
    void RefreshSwitches();
    void Relabel();
    bool subscribed_ = false;
};

}  // namespace Reachling::UI
