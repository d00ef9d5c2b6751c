#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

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

bool SdlAudioDevice::Open(AudioMixer& mixer) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio device, the game is silent (") + SDL_GetError() +
                     ")");
        return false;
    }
    subsystemStarted_ = true;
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
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        Log::Warning(std::string("Audio: the audio device did not open, the game is silent (") +
                     SDL_GetError() + ")");
        Close();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(device_, 0);
    // Routine news: the trace has it, stderr stays for problems.
    Log::WriteToSinks(LogLevel::Info, "Audio: playing through " + driver_);
    return true;
}

void SdlAudioDevice::Close() {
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
