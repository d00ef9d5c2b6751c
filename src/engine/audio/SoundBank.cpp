/*
 * Turns a bank's sound descriptions into mixer groups, either complete on return or with the clips
 * following later. The later way adds the groups without clips, starts a BankSynthesis and leaves
 * the mixer a callback that joins the thread and hands over each clip. Clips and places are
 * matched by position alone, so both must walk groups and variations in the same order.
 */
#include "engine/audio/SoundBank.h"

#include <memory>
#include <set>
#include <thread>
#include <utility>

#include "engine/audio/AudioMixer.h"

namespace engine {

namespace {

// The clips of a bank's variations, in bank order, synthesised on a thread of its own. The
// thread touches only this object, and the clips are read after it is joined.
class BankSynthesis {
public:
    explicit BankSynthesis(const SoundBank& bank) {
        for (const SoundBankGroup& group : bank.groups) {
            for (const SoundBankVariation& variation : group.variations) {
                // Copied, so the thread does not need the bank to outlive it.
                sounds_.push_back(variation.sound);
            }
        }
        // Sized before the thread starts, so the storage stays put while slots are written.
        clips_.resize(sounds_.size());
        worker_ = std::thread([this] {
            for (size_t i = 0; i < sounds_.size(); ++i) {
                clips_[i] = std::make_shared<const SoundClip>(
                    Synthesise(sounds_[i], AudioMixer::kSampleRate));
            }
        });
    }
    // Destroying a std::thread that is still joinable terminates the program, so a synthesis
    // nobody finished is joined here.
    ~BankSynthesis() { Join(); }
    BankSynthesis(const BankSynthesis&) = delete;
    BankSynthesis& operator=(const BankSynthesis&) = delete;

    std::vector<std::shared_ptr<const SoundClip>>& Finish() {
        Join();
        return clips_;
    }

private:
    void Join() {
        if (worker_.joinable()) {
            worker_.join();
        }
    }

    std::vector<SynthSound> sounds_;
    std::vector<std::shared_ptr<const SoundClip>> clips_;
    std::thread worker_;
};

}  // namespace

bool SoundBank::CheckFields(SettingsReader& reader) const {
    std::set<std::string> seen;
    for (const SoundBankGroup& group : groups) {
        // AddGroup replaces a group of the same name, so a repeat would discard the earlier one.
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

void SoundBank::AddToInBackground(AudioMixer& mixer) const {
    std::vector<std::pair<std::string, size_t>> places;
    for (const SoundBankGroup& group : groups) {
        std::vector<SoundVariation> variations;
        for (size_t i = 0; i < group.variations.size(); ++i) {
            variations.push_back({nullptr, group.variations[i].volume, group.variations[i].pitch});
            // For group a with two variations and b with one, the places are (a, 0), (a, 1), (b,
            // 0), matching clips 0, 1 and 2.
            places.emplace_back(group.name, i);
        }
        mixer.AddGroup(group.name, std::move(variations));
    }
    auto synthesis = std::make_shared<BankSynthesis>(*this);
    // Comes after the last AddGroup, which runs any pending delivery and would otherwise block on
    // the synthesis.
    mixer.AwaitClips([synthesis, places = std::move(places)](AudioMixer& to) {
        std::vector<std::shared_ptr<const SoundClip>>& clips = synthesis->Finish();
        for (size_t i = 0; i < places.size(); ++i) {
            to.SetClip(places[i].first, places[i].second, std::move(clips[i]));
        }
    });
}

}  // namespace engine
