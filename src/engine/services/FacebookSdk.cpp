/*
 * Start-up is split in two: Init only stores the callbacks and marks the start as pending, and the
 * next RunFrame opens the channel and settles the state. Events go to the channel only in the
 * Initialized state.
 */
#include "engine/services/FacebookSdk.h"

#include "engine/core/Log.h"

namespace engine {

bool FacebookSdk::Init(InitCallback onInitComplete, HideCallback onHideUnity) {
    // A failed start is not refused, so Init may be called again after one.
    if (state_ == State::Initializing || state_ == State::Initialized) {
        Log::Warning("Facebook SDK: already started; the second start is ignored");
        return false;
    }
    ++initCalls_;
    state_ = State::Initializing;
    onInitComplete_ = std::move(onInitComplete);
    onHideUnity_ = std::move(onHideUnity);
    return true;
}

void FacebookSdk::RunFrame(Engine&) {
    channel_.Poll();
    if (state_ != State::Initializing) {
        return;
    }
    state_ = channel_.Open() ? State::Initialized : State::Failed;
    // The state is settled first, so the callback can already query it or log events.
    if (InitCallback callback = std::move(onInitComplete_)) {
        callback();
    }
}

void FacebookSdk::ActivateApp() {
    if (IsInitialized()) {
        channel_.Send({{"kind", "activateApp"}});
    }
}

void FacebookSdk::LogAppEvent(std::string_view name, std::optional<double> value,
                              const std::map<std::string, int>& parameters) {
    if (!IsInitialized()) {
        return;
    }
    nlohmann::json event = {{"kind", "appEvent"}, {"name", name}};
    if (value) {
        event["value"] = *value;
    }
    if (!parameters.empty()) {
        event["parameters"] = parameters;
    }
    channel_.Send(event);
}

}  // namespace engine
