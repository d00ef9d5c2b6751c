#include "engine/audio/SoundBank.h"

#include <memory>
#include <set>

#include "engine/audio/AudioMixer.h"

namespace engine {

bool SoundBank::CheckFields(SettingsReader& reader) const {
    std::set<std::string> seen;
    for (const SoundBankGroup& group : groups) {
        if (!seen.insert(group.name).second) {
            return reader.FailField("groups", "the group \"" + group.name + "\" is named twice");
        }
    }
    return true;
}

void SoundBank::AddTo(AudioMixer& mixer) const {
    for (const SoundBankGroup& group : groups) {
        std::vector<SoundVariation> variations;
        for (const SoundBankVariation& variation : group.variations) {
            variations.push_back({std::make_shared<const SoundClip>(
                                      Synthesise(variation.sound, AudioMixer::kSampleRate)),
                                  variation.volume, variation.pitch});
        }
        mixer.AddGroup(group.name, std::move(variations));
    }
}

}  // namespace engine
