/*
 * Registers one startup hook that loads the settings and then brings up the mixer, haptics, audio
 * device, analytics and reachability probe. The three analytics modules and the probe share a
 * single network transport. Non-empty options win over the addresses in the settings. The hook
 * holds the application by reference, so the application must still exist when the engine starts.
 */
#include "app/Services.h"

#include <SDL.h>

#include "app/Application.h"
#include "app/NetworkTransport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlHaptics.h"
#include "engine/core/Settings.h"
#include "engine/services/FacebookSdk.h"
#include "engine/services/GameAnalyticsSdk.h"
#include "engine/services/Haptics.h"
#include "engine/services/PlatformAnalytics.h"
#include "engine/services/ReachabilityVerifier.h"
#include "game/services/ServiceSettings.h"

namespace app {

namespace {

// The three analytics modules get separate configs with the same directory, limits and transport.
// The size_t casts turn a negative setting into a huge number, so maxOutboxBytes and batchSize
// must not be negative.
engine::AnalyticsChannelConfig ChannelConfig(
    const Application& app, const Reachling::Settings::AnalyticsTransportSettings& s,
    const std::shared_ptr<engine::HttpTransport>& transport) {
    engine::AnalyticsChannelConfig config;
    config.directory = app.saveDirectory();
    config.maxOutboxBytes = size_t(s.maxOutboxBytes);
    config.upload.url =
        app.options().analyticsUrl.empty() ? s.collectorUrl : app.options().analyticsUrl;
    config.upload.batchSize = size_t(s.batchSize);
    config.upload.timeoutSeconds = s.timeoutSeconds;
    config.upload.retrySeconds = s.retrySeconds;
    config.upload.maxRetrySeconds = s.maxRetrySeconds;
    config.transport = transport;
    return config;
}

}  // namespace

void InstallServices(Application& app) {
    app.AddStartupHook([&app](engine::Engine& engine) {
        const Options& options = app.options();
        Reachling::Settings::ServiceSettings settings;
        engine::LoadSettings(options.assetsDir + "/settings/services.json", settings);

        auto& mixer = engine.Module<engine::AudioMixer>();
        engine::SoundBank bank;
        // If the sound list does not load, no sounds are added, yet the volume and the audio
        // device are still set up below.
        if (engine::LoadSettings(options.assetsDir + "/audio/sounds.json", bank)) {
#ifdef __EMSCRIPTEN__
            bank.AddTo(mixer);  // the page has no threads
#else
            bank.AddToInBackground(mixer);
#endif
        }
        mixer.SetMasterVolume(settings.sound.masterVolume);
        // Haptics start SDL's haptic subsystem, so they come before the audio device, which
        // may start audio on a thread of its own.
        if (options.mode == RunMode::Window) {
            engine.Module<engine::Haptics>().SetPlugin(std::make_unique<engine::SdlHaptics>());
        }
        // Made after the mixer, so it closes before the mixer goes.
        auto& device = engine.Module<engine::SdlAudioDevice>();
        // SDL reads SDL_AUDIODRIVER when its audio starts, so the variable is set before Open; the
        // 1 replaces a value already in the environment.
        if (options.mode == RunMode::Headless) {
            // Opened at once, so the trace has its line in the same place every run.
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
            device.Open(mixer);
        } else {
#ifdef __EMSCRIPTEN__
            device.Open(mixer);
#else
            device.OpenInBackground(mixer);
#endif
        }

        std::shared_ptr<engine::HttpTransport> transport = MakeNetworkTransport();
        engine.Module<engine::GameAnalyticsSdk>().Configure(
            ChannelConfig(app, settings.analytics, transport));
        engine.Module<engine::FacebookSdk>().Configure(
            ChannelConfig(app, settings.analytics, transport));
        engine.Module<engine::PlatformAnalytics>().Configure(
            ChannelConfig(app, settings.analytics, transport));

        engine::ReachabilityConfig probe;
        // The address and the expected text are overridden separately: with only probeUrl given,
        // the probe still uses the settings' expectedText.
        probe.url = options.probeUrl.empty() ? settings.probe.url : options.probeUrl;
        probe.expectedText =
            options.probeExpect.empty() ? settings.probe.expectedText : options.probeExpect;
        probe.timeoutSeconds = settings.probe.timeoutSeconds;
        probe.retrySeconds = settings.probe.retrySeconds;
        probe.recheckSeconds = settings.probe.recheckSeconds;
        engine.Module<engine::ReachabilityVerifier>().Start(probe, transport);
    });
}

}  // namespace app
