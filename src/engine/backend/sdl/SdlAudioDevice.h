#pragma once

#include <cstdint>
#include <string>

namespace engine {

class AudioMixer;

// Plays a mixer through SDL's audio device: 48 kHz float stereo, mixed by the mixer on SDL's
// audio thread. When no device opens (no sound card, a browser that has not allowed audio
// yet) the game runs silent with one log line. SDL_AUDIODRIVER=dummy opens a device that
// consumes the output at real speed without playing it.
class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the device on `mixer`, which must outlive it. False (and silent) when it can't.
    bool Open(AudioMixer& mixer);
    void Close();
    bool isOpen() const { return device_ != 0; }
    // The driver SDL picked ("pulseaudio", "dummy"); empty when closed.
    const std::string& driver() const { return driver_; }

private:
    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    std::string driver_;
};

}  // namespace engine
