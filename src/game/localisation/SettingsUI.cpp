/*
 * Runs the settings screen: it applies the saved sound choice at start, then answers the toggles
 * by changing the state, saving it and redrawing what shows it. The enabled soundOn icon is the
 * screen's own record of whether sound is on, while the switches are redrawn from the DataManager.
 * Language changes come in through LanguageSelectUI's event, which Start joins and OnDestroy
 * leaves. The widgets, sound manager, language state and saved data may each be missing.
 */
#include "game/localisation/SettingsUI.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePictures.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/localisation/TextKeys.h"
#include "game/progress/DataManager.h"
#include "game/services/SoundManager.h"

namespace Reachling::UI {

void SettingsUI::Switch::Show(bool on) {
    if (engine::Image* image = track.Get()) {
        image->color = on ? engine::HexColor(0x34D399) : engine::HexColor(0x596387);
    }
    if (engine::RectTransform* rect = knob.Get()) {
        // A travel of 70 puts the knob at 35 when on and -35 when off.
        rect->SetAnchoredPosition({on ? knobTravel / 2 : -knobTravel / 2, 0});
    }
}

void SettingsUI::Start() {
    if (!originalSoundTextFont && soundTMP) {
        originalSoundTextFont = soundTMP->font;
    }
    EnableCanvasGroup(false);
    // The saved mute holds from the first frame; without a save the game starts with sound.
    const Data::DataManager* data = engine().FindObjectOfType<Data::DataManager>();
    bool muted = data && data->soundMuted;
    if (muted) {
        // Only a saved mute is applied here; the mixer is muted directly when there is no
        // SoundManager.
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->SetMuted(true);
        } else {
            engine().Module<engine::AudioMixer>().SetMuted(true);
        }
    }
    if (soundOn) {
        soundOn->SetEnabled(!muted);
    }
    if (soundOff) {
        soundOff->SetEnabled(muted);
    }
    if (LanguageSelectUI* language = LanguageSelectUI::Instance()) {
        language->OnLanguageChanged.Add(this, &SettingsUI::Relabel);
        subscribed_ = true;
    }
    RefreshSwitches();
    // Comes after the icons are set, since SoundIsOn reads them.
    UpdateSoundText(SoundIsOn());
}

void SettingsUI::OnDestroy() {
    // Leaves the event so that a later language change can't call a destroyed object.
    if (subscribed_) {
        if (LanguageSelectUI* language = LanguageSelectUI::Instance()) {
            language->OnLanguageChanged.Remove(this, &SettingsUI::Relabel);
        }
    }
}

bool SettingsUI::SoundIsOn() const {
    const engine::Image* on = soundOn.Get();
    // A missing icon counts as sound on.
    return !on || on->enabled();
}

void SettingsUI::Show() {
    // Texts and switches are refreshed on each opening, because the language or the saved values
    // may have changed while the screen was hidden.
    EnableCanvasGroup(true);
    Relabel();
    RefreshSwitches();
}

void SettingsUI::Relabel() {
    UpdateSoundText(SoundIsOn());
    if (LanguageSelectUI* language = LanguageSelectUI::Instance()) {
        language->UpdateSettingsButtonText();
    }
}

void SettingsUI::Hide() {
    EnableCanvasGroup(false);
}

void SettingsUI::EnableCanvasGroup(bool enabled) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->Show(enabled);
    }
    // Only openings are traced, so the hiding in Start leaves no record.
    if (enabled && engine::Trace::IsOpen()) {
        engine::Trace::Record("screen", {{"name", "settings"}});
    }
}

void SettingsUI::UpdateSoundText(bool isOn) {
    engine::Text* label = soundTMP.Get();
    if (!label) {
        return;
    }
    const TextKey& key = isOn ? TextKeys::kSoundOn : TextKeys::kSoundOff;
    if (LanguageSelectUI* language = LanguageSelectUI::Instance()) {
        label->text =
            language->GetLocalizedText(*label, originalSoundTextFont, key.key, key.english);
    } else {
        label->text = key.english;
    }
}

void SettingsUI::ToggleMute() {
    // Read before the icons change: with sound on this gives true, the icons swap, and the next
    // press reads false and turns the sound on again.
    bool mute = SoundIsOn();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetMuted(mute);
    } else {
        engine().Module<engine::AudioMixer>().SetMuted(mute);
    }
    UpdateSoundText(!mute);
    if (soundOn) {
        soundOn->SetEnabled(!mute);
    }
    if (soundOff) {
        soundOff->SetEnabled(mute);
    }
    if (Data::DataManager* data = engine().FindObjectOfType<Data::DataManager>()) {
        data->SaveSoundMuted(mute);
    }
    engine::Log::Info(mute ? "Sound muted" : "Sound unmuted", this);
}

void SettingsUI::ShowLanguageMenu() {
    if (LanguageSelectUI* language = LanguageSelectUI::Instance()) {
        language->Show();
    }
}

void SettingsUI::RefreshSwitches() {
    const Data::DataManager* data = engine().FindObjectOfType<Data::DataManager>();
    colorBlindPalette.Show(data && data->colorBlindPalette);
    reducedMotion.Show(data && data->reducedMotion);
    // Without saved data vibration shows as on and the other two as off.
    haptics.Show(!data || data->hapticsOn);
}

void SettingsUI::ToggleColorBlindPalette() {
    if (Data::DataManager* data = engine().FindObjectOfType<Data::DataManager>()) {
        data->SaveColorBlindPalette(!data->colorBlindPalette);
    }
    // Redrawn from the data and not from the press, so with no DataManager the switch stays as it
    // was.
    RefreshSwitches();
}

void SettingsUI::ToggleReducedMotion() {
    if (Data::DataManager* data = engine().FindObjectOfType<Data::DataManager>()) {
        data->SaveReducedMotion(!data->reducedMotion);
    }
    RefreshSwitches();
}

void SettingsUI::ToggleHaptics() {
    if (Data::DataManager* data = engine().FindObjectOfType<Data::DataManager>()) {
        data->SaveHapticsOn(!data->hapticsOn);
    }
    RefreshSwitches();
}

}  // namespace Reachling::UI
