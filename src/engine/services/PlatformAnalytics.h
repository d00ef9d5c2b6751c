#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/services/AnalyticsChannel.h"

namespace engine {

// The engine's own analytics service: custom events (a name with named counts) and level
// events (a level started, completed or failed, with named counts), each one line of its
// outbox "analytics-platform.jsonl". It needs no start: the outbox opens at the first event,
// and when it can't (one error says why), that event and every later one are dropped.
// Engine::Module<PlatformAnalytics>(); configure it before the first event.
class PlatformAnalytics final : public EngineModule {
public:
    using Parameters = std::map<std::string, int>;

    PlatformAnalytics() : channel_("platform", "analytics-platform.jsonl") {}

    FrameStage stage() const override { return FrameStage::AfterUpdate; }
    void RunFrame(Engine&) override { channel_.Poll(); }

    void Configure(AnalyticsChannelConfig config) { channel_.Configure(std::move(config)); }

    void CustomEvent(std::string_view name, const Parameters& parameters = {});
    void LevelStart(std::string_view levelName, const Parameters& parameters = {});
    void LevelComplete(std::string_view levelName, const Parameters& parameters = {});
    void LevelFail(std::string_view levelName, const Parameters& parameters = {});

    AnalyticsChannel& channel() { return channel_; }

private:
    void Send(nlohmann::json event, const Parameters& parameters);

    AnalyticsChannel channel_;
    bool openTried_ = false;
};

}  // namespace engine
