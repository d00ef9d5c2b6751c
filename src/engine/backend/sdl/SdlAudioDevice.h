#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

struct SDL_Thread;

namespace engine {

class AudioMixer;

// Plays a mixer through SDL's audio device: 48 kHz float stereo, mixed by the mixer on SDL's
// audio thread. When no device opens (no sound card, a browser that has not allowed audio
// yet) the game runs silent with one log line. SDL_AUDIODRIVER=dummy opens a device that
// consumes the output at real speed without playing it.
class SdlAudioDevice : public EngineModule {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the device on `mixer`, which must outlive it. False (and silent) when it can't.
    bool Open(AudioMixer& mixer);
    // As Open, on a thread of its own: on a machine without sound a driver takes a tenth of a
    // second to give up, and the first frame should not wait for that. The main thread logs
    // the outcome at the first frame after it is known; the device is not open until then.
    // The main thread must not start or stop other SDL subsystems while it runs.
    void OpenInBackground(AudioMixer& mixer);
    void Close();
    bool isOpen() const { return device_ != 0; }
    // The driver SDL picked ("pulseaudio", "dummy"); empty when closed.
    const std::string& driver() const { return driver_; }

    FrameStage stage() const override { return FrameStage::AfterUpdate; }
    void RunFrame(Engine& engine) override;

private:
    // What opening found, logged by the main thread.
    struct Outcome {
        uint32_t device = 0;
        bool subsystemStarted = false;
        std::string driver;
        LogLevel level = LogLevel::Info;
        std::string message;
    };
    // Any thread; logs nothing.
    static Outcome Start(AudioMixer& mixer);
    void Take(Outcome outcome);
    void FinishBackgroundOpen();

    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    std::string driver_;
    // An SDL thread, so SDL frees what it keeps per thread (its error text) when it ends.
    SDL_Thread* opener_ = nullptr;
    AudioMixer* opening_ = nullptr;
    Outcome opened_;
    std::atomic<bool> openerDone_{false};
};

}  // namespace engine
