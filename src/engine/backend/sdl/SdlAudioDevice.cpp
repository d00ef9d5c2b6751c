#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <utility>

#include "engine/audio/AudioMixer.h"

namespace engine {

namespace {

void MixIntoDevice(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

SdlAudioDevice::Outcome SdlAudioDevice::Start(AudioMixer& mixer) {
    Outcome outcome;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        outcome.level = LogLevel::Warning;
        outcome.message =
            std::string("Audio: no audio device, the game is silent (") + SDL_GetError() + ")";
        return outcome;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
#ifdef __EMSCRIPTEN__
    // A browser mixes on its main thread between frames: about 21 ms, so one slow frame does
    // not run the output dry.
    wanted.samples = 1024;
#else
    wanted.samples = 512;  // about 11 ms: short enough for a tap to sound at once
#endif
    wanted.callback = MixIntoDevice;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // No changes allowed: the device converts, so the mixer always sees its own format.
    outcome.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (outcome.device == 0) {
        outcome.level = LogLevel::Warning;
        outcome.message =
            std::string("Audio: the audio device did not open, the game is silent (") +
            SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return outcome;
    }
    outcome.subsystemStarted = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    outcome.driver = driver ? driver : "";
    SDL_PauseAudioDevice(outcome.device, 0);
    outcome.message = "Audio: playing through " + outcome.driver;
    return outcome;
}

void SdlAudioDevice::Take(Outcome outcome) {
    device_ = outcome.device;
    subsystemStarted_ = outcome.subsystemStarted;
    driver_ = std::move(outcome.driver);
    if (outcome.level == LogLevel::Info) {
        // Routine news: the trace has it, stderr stays for problems.
        Log::WriteToSinks(LogLevel::Info, outcome.message);
    } else {
        Log::Write(outcome.level, outcome.message);
    }
}

bool SdlAudioDevice::Open(AudioMixer& mixer) {
    Close();
    Take(Start(mixer));
    return isOpen();
}

void SdlAudioDevice::OpenInBackground(AudioMixer& mixer) {
    Close();
    openerDone_.store(false, std::memory_order_relaxed);
    opening_ = &mixer;
    opener_ = SDL_CreateThread(
        [](void* data) {
            auto* device = static_cast<SdlAudioDevice*>(data);
            device->opened_ = Start(*device->opening_);
            device->openerDone_.store(true, std::memory_order_release);
            return 0;
        },
        "AudioOpen", this);
    if (!opener_) {
        Take(Start(mixer));  // no threads here: open it now
    }
}

void SdlAudioDevice::FinishBackgroundOpen() {
    if (opener_) {
        SDL_WaitThread(opener_, nullptr);
        opener_ = nullptr;
        Take(std::move(opened_));
    }
}

void SdlAudioDevice::RunFrame(Engine&) {
    if (opener_ && openerDone_.load(std::memory_order_acquire)) {
        FinishBackgroundOpen();
    }
}

void SdlAudioDevice::Close() {
    FinishBackgroundOpen();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    driver_.clear();
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

}  // namespace engine
