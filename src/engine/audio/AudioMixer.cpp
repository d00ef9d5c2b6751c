/*
 * Plays named groups of sound variations as voices mixed into one stereo stream. Calls such as
 * Play and StopGroup look a group up by name and send a Command; Mix takes the waiting commands,
 * applies them to the voices and only then fills the buffer. Commands and voices refer to a group
 * by index and to a clip by raw pointer, so groups_ must not shrink or change order, and
 * keptClips_ holds a reference to every clip handed in. Clips may arrive late: Play and AddGroup
 * first run a pending delivery through WaitForClips.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

AudioMixer::AudioMixer() {
    groups_.reserve(64);
}

AudioMixer::Group* AudioMixer::FindGroup(std::string_view name) {
    int index = FindGroupIndex(name);
    return index < 0 ? nullptr : &groups_[size_t(index)];
}

const AudioMixer::Group* AudioMixer::FindGroup(std::string_view name) const {
    int index = FindGroupIndex(name);
    return index < 0 ? nullptr : &groups_[size_t(index)];
}

int AudioMixer::FindGroupIndex(std::string_view name) const {
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) {
            return int(i);
        }
    }
    return -1;
}

void AudioMixer::AddGroup(std::string name, std::vector<SoundVariation> variations) {
    // Clips on their way belong to the groups as they were; a replaced group must not get them.
    WaitForClips();
    for (const SoundVariation& variation : variations) {
        if (variation.clip) {
            keptClips_.push_back(variation.clip);
        }
    }
    if (Group* existing = FindGroup(name)) {
        // The group stays in its slot, so its index still matches voices already playing and
        // StopGroup can end them. The last pick is forgotten because it may lie outside the new
        // list.
        existing->variations = std::move(variations);
        existing->lastVariation = -1;
        return;
    }
    groups_.push_back({std::move(name), std::move(variations), -1});
}

void AudioMixer::AwaitClips(std::function<void(AudioMixer&)> deliver) {
    // An earlier delivery still waiting is run first, as the assignment below would drop it and
    // leave its variations without clips.
    WaitForClips();
    deliverClips_ = std::move(deliver);
}

void AudioMixer::WaitForClips() {
    if (deliverClips_) {
        // Moved out first: delivering calls SetClip, and a second wait must find nothing.
        auto deliver = std::move(deliverClips_);
        deliverClips_ = nullptr;
        deliver(*this);
    }
}

void AudioMixer::SetClip(std::string_view name, size_t variation,
                         std::shared_ptr<const SoundClip> clip) {
    Group* group = FindGroup(name);
    if (!group || variation >= group->variations.size()) {
        return;
    }
    if (clip) {
        keptClips_.push_back(clip);
    }
    group->variations[variation].clip = std::move(clip);
}

bool AudioMixer::HasGroup(std::string_view name) const {
    return FindGroup(name) != nullptr;
}

const std::vector<SoundVariation>& AudioMixer::Variations(std::string_view name) const {
    static const std::vector<SoundVariation> kNone;
    const Group* group = FindGroup(name);
    return group ? group->variations : kNone;
}

std::vector<std::string> AudioMixer::GroupNames() const {
    std::vector<std::string> names;
    for (const Group& group : groups_) {
        names.push_back(group.name);
    }
    return names;
}

int AudioMixer::PickVariation(Group& group) {
    int count = int(group.variations.size());
    if (count <= 1) {
        return 0;
    }
    pickState_ = pickState_ * 1664525u + 1013904223u;
    // Draws from one value fewer than there are variations, leaving room to step over the last
    // one. With 4 variations and 1 played last, draws 0, 1 and 2 become 0, 2 and 3.
    int pick = int((pickState_ >> 8) % uint32_t(count - 1));
    // Skipping the last one played means a variation never repeats at once.
    if (group.lastVariation >= 0 && pick >= group.lastVariation) {
        ++pick;
    }
    return pick;
}

int AudioMixer::Play(std::string_view name, float volume) {
    // Must come before the lookup: the delivery fills in clips, and one that added a group could
    // move the vector's storage and leave a Group pointer dangling.
    WaitForClips();
    Group* group = FindGroup(name);
    if (!group || group->variations.empty()) {
        if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), name) ==
            reportedUnknown_.end()) {
            reportedUnknown_.emplace_back(name);
            Log::Warning("Audio: no sound group named \"" + std::string(name) + "\"");
        }
        return -1;
    }
    int index = PickVariation(*group);
    group->lastVariation = index;
    const SoundVariation& variation = group->variations[size_t(index)];
    ++playCount_;
    if (Trace::IsOpen()) {
        Trace::Record("sound", {{"group", group->name},
                                {"variation", index},
                                {"pitch", variation.pitch},
                                {"volume", volume * variation.volume}});
    }
    // Without samples no voice starts, yet the play has already been counted and traced, and its
    // index is still returned.
    if (!variation.clip || variation.clip->samples.empty()) {
        return index;
    }
    Command command;
    command.type = CommandType::Play;
    command.group = int(group - groups_.data());
    command.clip = variation.clip.get();
    command.gain = volume * variation.volume;
    // Source samples to advance per output frame: a 24000 Hz clip at pitch 1.5 gives 1.5 * 24000 /
    // 48000 = 0.75.
    command.step = variation.pitch * float(variation.clip->sampleRate) / float(kSampleRate);
    Send(command);
    return index;
}

void AudioMixer::StopGroup(std::string_view name) {
    int index = FindGroupIndex(name);
    if (index < 0) {
        return;
    }
    if (Trace::IsOpen()) {
        Trace::Record("sound_stop", {{"group", groups_[size_t(index)].name}});
    }
    Command command;
    command.type = CommandType::StopGroup;
    command.group = index;
    Send(command);
}

void AudioMixer::SetGroupPitch(std::string_view name, float pitch) {
    if (Group* group = FindGroup(name)) {
        for (SoundVariation& variation : group->variations) {
            variation.pitch = pitch;
        }
    }
}

void AudioMixer::SetMuted(bool muted) {
    muted_ = muted;
    Command command;
    command.type = CommandType::SetMuted;
    // The flag travels in gain, and Apply reads anything but zero as muted. muted_ belongs to the
    // calling thread and mixMuted_ to the mixing one, so neither is shared.
    command.gain = muted ? 1.0f : 0.0f;
    Send(command);
}

void AudioMixer::SetMasterVolume(float volume) {
    Command command;
    command.type = CommandType::SetMasterVolume;
    command.gain = std::clamp(volume, 0.0f, 4.0f);
    Send(command);
}

void AudioMixer::Send(const Command& command) {
    // A full ring means the device has not mixed for a long while (none is open): the sound
    // would be late anyway.
    commands_.Push(command);
}

void AudioMixer::StartVoice(const Command& command) {
    Voice* chosen = nullptr;
    // The first idle voice ends the search. Until then the first busy voice stands as a candidate,
    // so chosen is set once the loop is done.
    for (Voice& voice : voices_) {
        if (!voice.clip) {
            chosen = &voice;
            break;
        }
        if (!chosen || voice.startedAt < chosen->startedAt) {
            chosen = &voice;  // the oldest voice gives way when all are busy
        }
    }
    chosen->clip = command.clip;
    chosen->group = command.group;
    chosen->position = 0;
    chosen->step = command.step;
    chosen->gain = command.gain;
    chosen->startedAt = ++voiceCounter_;
}

void AudioMixer::Apply(const Command& command) {
    switch (command.type) {
        case CommandType::Play:
            StartVoice(command);
            break;
        case CommandType::StopGroup:
            for (Voice& voice : voices_) {
                // Idle voices have group -1, an index StopGroup does not send, so they are left
                // alone.
                if (voice.group == command.group) {
                    voice.clip = nullptr;
                    voice.group = -1;
                }
            }
            break;
        case CommandType::SetMuted:
            mixMuted_ = command.gain != 0;
            break;
        case CommandType::SetMasterVolume:
            masterVolume_ = command.gain;
            break;
    }
}

void AudioMixer::Mix(float* out, int frames) {
    Command command;
    while (commands_.Pop(command)) {
        Apply(command);
    }
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    int active = 0;
    for (Voice& voice : voices_) {
        if (!voice.clip) {
            continue;
        }
        const int16_t* samples = voice.clip->samples.data();
        const size_t length = voice.clip->samples.size();
        double position = voice.position;
        const float scaledGain = voice.gain / SoundClip::kFullScale;
        for (int frame = 0; frame < frames; ++frame) {
            size_t index = size_t(position);
            // Interpolation also reads the next sample, so a voice ends on reaching its last one;
            // a clip of a single sample ends before anything is read.
            if (index + 1 >= length) {
                voice.clip = nullptr;
                voice.group = -1;
                break;
            }
            float fraction = float(position - double(index));
            const float a = samples[index];
            const float b = samples[index + 1];
            // Only the left slot gathers the mono sum; the last loop copies it to the right. At
            // position 2.25, between samples 100 and 200, the value is 100 + 100 * 0.25 = 125
            // before gain.
            out[2 * frame] += (a + (b - a) * fraction) * scaledGain;
            position += voice.step;
        }
        voice.position = position;
        if (voice.clip) {
            ++active;
        }
    }
    activeVoices_.store(active, std::memory_order_relaxed);
    // Applied after the voices have advanced, so muting does not pause them. Clamping waits for
    // the full sum, as loud voices may still cancel each other.
    const float gain = mixMuted_ ? 0.0f : masterVolume_;
    for (int frame = 0; frame < frames; ++frame) {
        float value = std::clamp(out[2 * frame] * gain, -1.0f, 1.0f);
        out[2 * frame] = value;
        out[2 * frame + 1] = value;
    }
}

}  // namespace engine
