#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioCommandQueue.h"
#include "engine/audio/SoundClip.h"

namespace engine {

// One way a sound group can sound: a clip with its own volume and pitch.
struct SoundVariation {
    std::shared_ptr<const SoundClip> clip;
    float volume = 1;
    float pitch = 1;
};

// Named sound groups mixed into one output stream.
//
// The main thread names groups: Play picks one of the group's variations (never the same one
// twice in a row when it has several) and starts a voice; StopGroup ends every voice of the
// group; SetGroupPitch sets the pitch of all its variations for the plays that follow; SetMuted
// silences the output while voices go on. These calls only push a command into a fixed ring.
//
// The audio thread (the device's callback, or a test) calls Mix, which takes the commands and
// mixes up to kVoices voices with linear resampling for pitch. Mix allocates nothing and takes
// no lock, so the device never waits on the game. Clips stay alive as long as the mixer, and
// groups may be added while it mixes.
//
// The game's mixer is the engine service Engine::Module<AudioMixer>(); without a device opened
// on it (headless runs, tests) nothing mixes unless a caller runs Mix, but plays are still
// counted and recorded in the trace ("sound").
class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kVoices = 32;

    AudioMixer();

    // Adds or replaces a group. Replacing one keeps the old clips alive for voices still playing.
    void AddGroup(std::string name, std::vector<SoundVariation> variations);
    // For groups added before their clips are made (elsewhere, on another thread): `deliver`
    // runs once, on this thread, at the first play or WaitForClips, and hands the clips over
    // with SetClip. Until then Variations lists them without clips.
    void AwaitClips(std::function<void(AudioMixer&)> deliver);
    void WaitForClips();
    // Gives a group's variation its clip; an unknown group or variation is skipped.
    void SetClip(std::string_view group, size_t variation, std::shared_ptr<const SoundClip> clip);
    bool HasGroup(std::string_view name) const;
    // The group's variations (empty when there is no such group).
    const std::vector<SoundVariation>& Variations(std::string_view name) const;
    std::vector<std::string> GroupNames() const;

    // Plays the group once at `volume` times its variation's volume. An unknown group is logged
    // once and skipped. Returns the variation played, or -1.
    int Play(std::string_view group, float volume = 1);
    void StopGroup(std::string_view group);
    void SetGroupPitch(std::string_view group, float pitch);
    void SetMuted(bool muted);
    bool muted() const { return muted_; }
    // Scales the whole output; 1 leaves it as mixed.
    void SetMasterVolume(float volume);

    // Mixes `frames` stereo frames (interleaved left, right) into `out`, overwriting it.
    // Audio thread only.
    void Mix(float* out, int frames);

    // Plays asked for since the mixer was made.
    uint64_t playCount() const { return playCount_; }
    // Voices sounding at the end of the last Mix; any thread.
    int activeVoices() const { return activeVoices_.load(std::memory_order_relaxed); }

private:
    enum class CommandType : uint8_t { Play, StopGroup, SetMuted, SetMasterVolume };
    struct Command {
        CommandType type = CommandType::Play;
        int group = -1;
        const SoundClip* clip = nullptr;
        float gain = 0;
        float step = 1;
    };
    struct Voice {
        const SoundClip* clip = nullptr;
        int group = -1;
        double position = 0;
        float step = 1;
        float gain = 0;
        uint64_t startedAt = 0;
    };
    struct Group {
        std::string name;
        std::vector<SoundVariation> variations;
        int lastVariation = -1;
    };

    Group* FindGroup(std::string_view name);
    const Group* FindGroup(std::string_view name) const;
    int FindGroupIndex(std::string_view name) const;
    int PickVariation(Group& group);
    void Apply(const Command& command);
    void StartVoice(const Command& command);
    void Send(const Command& command);

    // Main thread.
    std::vector<Group> groups_;
    std::vector<std::shared_ptr<const SoundClip>> keptClips_;
    std::vector<std::string> reportedUnknown_;
    std::function<void(AudioMixer&)> deliverClips_;
    uint32_t pickState_ = 0x9e3779b9u;
    uint64_t playCount_ = 0;
    bool muted_ = false;

    AudioCommandQueue<Command, 256> commands_;

    // Audio thread.
    std::array<Voice, kVoices> voices_{};
    uint64_t voiceCounter_ = 0;
    bool mixMuted_ = false;
    float masterVolume_ = 1;
    std::atomic<int> activeVoices_{0};
};

}  // namespace engine
