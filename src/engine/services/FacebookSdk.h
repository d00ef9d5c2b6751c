#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/services/AnalyticsChannel.h"

namespace engine {

// The social service's SDK: app activations and app events (a name, maybe a value, maybe
// parameters), each one line of its outbox "analytics-facebook.jsonl".
//
// Init starts it; the start completes in the next frame (the outbox opens) and then calls the
// init callback on the main thread, initialised or not. A second Init while one is pending, or
// once initialised, is refused with a warning: the SDK starts once. Events before it is
// initialised are dropped. Engine::Module<FacebookSdk>(); configure it before Init.
class FacebookSdk final : public EngineModule {
public:
    enum class State { NotInitialized, Initializing, Initialized, Failed };
    using InitCallback = std::function<void()>;
    // Receives whether the game is shown again (true) or hidden by the SDK (false).
    using HideCallback = std::function<void(bool isGameShown)>;

    FacebookSdk() : channel_("facebook", "analytics-facebook.jsonl") {}

    FrameStage stage() const override { return FrameStage::AfterUpdate; }
    void RunFrame(Engine& engine) override;

    void Configure(AnalyticsChannelConfig config) { channel_.Configure(std::move(config)); }
    // False when the call was refused (a start pending or done).
    bool Init(InitCallback onInitComplete, HideCallback onHideUnity);
    bool IsInitialized() const { return state_ == State::Initialized; }
    State state() const { return state_; }
    int initCalls() const { return initCalls_; }

    void ActivateApp();
    void LogAppEvent(std::string_view name, std::optional<double> value = std::nullopt,
                     const std::map<std::string, int>& parameters = {});

    AnalyticsChannel& channel() { return channel_; }

private:
    AnalyticsChannel channel_;
    State state_ = State::NotInitialized;
    int initCalls_ = 0;
    InitCallback onInitComplete_;
    HideCallback onHideUnity_;
};

}  // namespace engine
