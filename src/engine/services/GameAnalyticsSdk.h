#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/services/AnalyticsChannel.h"

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// The gameplay analytics service: design events (a name, maybe a value) and progression
// events (start, complete or fail of a named progression, maybe with a score), each one line
// of its outbox "analytics-gameanalytics.jsonl". Nothing is recorded before Initialize.
// Engine::Module<GameAnalyticsSdk>(); configure it before Initialize.
class GameAnalyticsSdk final : public EngineModule {
public:
    GameAnalyticsSdk() : channel_("gameanalytics", "analytics-gameanalytics.jsonl") {}

    FrameStage stage() const override { return FrameStage::AfterUpdate; }
    void RunFrame(Engine&) override { channel_.Poll(); }

    void Configure(AnalyticsChannelConfig config) { channel_.Configure(std::move(config)); }
    // Opens the outbox; a second call does nothing. False when the outbox can't be written.
    bool Initialize();
    bool isInitialized() const { return initialized_; }

    void NewDesignEvent(std::string_view eventId, std::optional<double> value = std::nullopt);
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression,
                             std::optional<int> score = std::nullopt);

    AnalyticsChannel& channel() { return channel_; }

private:
    void Send(nlohmann::json event);

    AnalyticsChannel channel_;
    bool initialized_ = false;
    bool warnedUninitialized_ = false;
};

}  // namespace engine
