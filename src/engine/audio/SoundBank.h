#pragma once

#include <string>
#include <vector>

#include "engine/audio/SynthSound.h"
#include "engine/core/Settings.h"

namespace engine {

class AudioMixer;

struct SoundBankVariation {
    float volume = 1;
    float pitch = 1;
    SynthSound sound;

    template <class V>
    void VisitFields(V& v) {
        v("volume", volume);
        v("pitch", pitch);
        v("sound", sound);
    }
    bool CheckFields(SettingsReader& reader) const {
        return reader.CheckRange("volume", volume, 0, 4) &&
               reader.CheckRange("pitch", pitch, 0.1, 4);
    }
};

struct SoundBankGroup {
    std::string name;
    std::vector<SoundBankVariation> variations;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("variations", variations);
    }
    bool CheckFields(SettingsReader& reader) const {
        if (name.empty()) {
            return reader.FailField("name", "a group needs a name");
        }
        if (variations.empty()) {
            return reader.FailField("variations", "a group needs at least one variation");
        }
        return true;
    }
};

// The game's sounds as data: named groups whose variations are synthesised at load time, so
// no recorded audio ships with the game.
struct SoundBank {
    std::vector<SoundBankGroup> groups;

    template <class V>
    void VisitFields(V& v) {
        v("groups", groups);
    }
    bool CheckFields(SettingsReader& reader) const;

    // Synthesises every variation and adds the groups to `mixer`.
    void AddTo(AudioMixer& mixer) const;
    // Adds the groups at once and synthesises their clips on a thread of its own, so start-up
    // does not wait for them; the mixer waits at its first play (AudioMixer::AwaitClips).
    void AddToInBackground(AudioMixer& mixer) const;
};

}  // namespace engine
