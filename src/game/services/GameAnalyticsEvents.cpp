/*
 * Sends the app start and the level events to the GameAnalytics SDK as progression events, and the
 * rest as design events. Nothing here tests whether the SDK is ready; AnalyticsEvents holds its
 * events back until Initialize has run. failedAttempts can differ from Facebook's counter, which
 * stands still while that SDK is not initialised.
 */
#include "game/services/GameAnalyticsEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/GameAnalyticsSdk.h"

namespace Reachling::Analytics {

namespace {

// Looked up at each call instead of being cached, so no reference is left pointing into an engine
// that has gone.
engine::GameAnalyticsSdk& GameAnalytics() {
    return engine::Engine::Current().Module<engine::GameAnalyticsSdk>();
}

// For design events without a value. Those that carry a number, or want another log text, call
// NewDesignEvent themselves.
void Design(const std::string& name) {
    GameAnalytics().NewDesignEvent(name);
    engine::Log::Info("GA Event: " + name);
}

}  // namespace

void GameAnalyticsEvents::Initialize() {
    GameAnalytics().Initialize();
    engine::Log::Info("Initialized Game Analytics SDK");
}

void GameAnalyticsEvents::ColdStartEvent() {
    Design("ColdStart");
}

void GameAnalyticsEvents::AppStart() {
    GameAnalytics().NewProgressionEvent(engine::ProgressionStatus::Start, "Game Start");
    engine::Log::Info("GA Event: App Started");
}

void GameAnalyticsEvents::LevelStarted(const std::string& levelName) {
    const std::string progression = levelName + "_started";
    GameAnalytics().NewProgressionEvent(engine::ProgressionStatus::Start, progression);
    engine::Log::Info("GA Event: " + progression);
    failedAttempts = 0;
}

void GameAnalyticsEvents::LevelCompleted(const std::string& levelName) {
    const std::string progression = levelName + "_passed";
    // The count is sent before it is cleared below, so a completion after three failures carries 3
    // and the next level begins from 0.
    GameAnalytics().NewProgressionEvent(engine::ProgressionStatus::Complete, progression,
                                        failedAttempts);
    engine::Log::Info("GA Event: " + progression + ", fail_count_" +
                      std::to_string(failedAttempts));
    failedAttempts = 0;
}

void GameAnalyticsEvents::LevelFailed(const std::string& levelName) {
    // Raised first so that the count includes the failure being reported.
    ++failedAttempts;
    const std::string progression = levelName + "_failed";
    GameAnalytics().NewProgressionEvent(engine::ProgressionStatus::Fail, progression,
                                        failedAttempts);
    engine::Log::Info("GA Event:" + progression + ", fail_count_" + std::to_string(failedAttempts));
}

// Sends the name unchanged; LogAdEvent chooses it and follows with RewardedAdCountEvent.
void GameAnalyticsEvents::AdEvent(const std::string& adEvent) {
    GameAnalytics().NewDesignEvent(adEvent);
    engine::Log::Info("GA Ad Event: " + adEvent);
}

// `val` is the running total, not a step: three advertisements in one run send 1, 2 and 3.
void GameAnalyticsEvents::RewardedAdCountEvent(const std::string& adCountEvent, int val) {
    GameAnalytics().NewDesignEvent(adCountEvent, val);
    engine::Log::Info("GA Rewarded Ad Count Event: " + std::to_string(val));
}

void GameAnalyticsEvents::GameLoadedEvent() {
    Design("GameLoaded");
}

// Sends the caller's number as it is and leaves AnalyticsEvents::rewardedAdCount alone.
void GameAnalyticsEvents::RewardedAdViewEvent(int count) {
    GameAnalytics().NewDesignEvent("rewarded_video_watched", count);
    engine::Log::Info("GA Event: rewarded_video_watched " + std::to_string(count));
}

void GameAnalyticsEvents::AdRequestEvent() {
    Design("ad_requested");
}
void GameAnalyticsEvents::AdSucceededEvent() {
    Design("ad_succeeded");
}
void GameAnalyticsEvents::AdFailedEvent() {
    Design("ad_failed");
}

}  // namespace Reachling::Analytics
