/*
 * Sends gameplay and advertisement events to the engine's analytics service and writes an info log
 * line for each. Plain events go through one helper that sends and then logs, while the level
 * events call the service's own level operations. These share one static failure count, which is
 * not kept per level name, so the figures are right only if calls follow the course of play:
 * start, failures, completion.
 */
#include "game/services/PlatformAnalyticsEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/PlatformAnalytics.h"

namespace Reachling::Analytics {

namespace {

engine::PlatformAnalytics& PlatformService() {
    return engine::Engine::Current().Module<engine::PlatformAnalytics>();
}

// Without parameters the loop adds nothing, so a cold start logs just "Platform Event: ColdStart".
void PlatformCustom(const std::string& name,
                    const engine::PlatformAnalytics::Parameters& parameters = {}) {
    PlatformService().CustomEvent(name, parameters);
    std::string line = "Platform Event: " + name;
    for (const auto& [parameter, value] : parameters) {
        line += ", " + parameter + " " + std::to_string(value);
    }
    engine::Log::Info(line);
}

}  // namespace

void PlatformAnalyticsEvents::ColdStartEvent() {
    PlatformCustom("ColdStart");
}

void PlatformAnalyticsEvents::GameLoadedEvent() {
    PlatformCustom("GameLoaded");
}

void PlatformAnalyticsEvents::LevelStarted(const std::string& levelName) {
    PlatformService().LevelStart(levelName);
    engine::Log::Info("Platform Event: level start " + levelName);
    failCount = 0;
}

void PlatformAnalyticsEvents::LevelCompleted(const std::string& levelName) {
    // The count goes out before it is cleared: two failures and then a completion report FailCount
    // 2, and the next level begins at 0.
    PlatformService().LevelComplete(levelName, {{"FailCount", failCount}});
    engine::Log::Info("Platform Event: level complete " + levelName + ", FailCount " +
                      std::to_string(failCount));
    failCount = 0;
}

void PlatformAnalyticsEvents::LevelFailed(const std::string& levelName) {
    // Counted before sending, so the first failure after a start reports 1, not 0.
    ++failCount;
    PlatformService().LevelFail(levelName, {{"FailCount", failCount}});
    engine::Log::Info("Platform Event: level fail " + levelName + ", FailCount " +
                      std::to_string(failCount));
}

void PlatformAnalyticsEvents::AdEvent(const std::string& adEvent) {
    PlatformCustom(adEvent);
}

void PlatformAnalyticsEvents::RewardedAdViewEvent(int count) {
    PlatformCustom("RewardedVideoWatched", {{"Count", count}});
}

void PlatformAnalyticsEvents::AdRequestEvent() {
    PlatformCustom("AdRequested");
}

void PlatformAnalyticsEvents::AdSucceededEvent() {
    PlatformCustom("AdSucceeded");
}

void PlatformAnalyticsEvents::AdFailedEvent() {
    PlatformCustom("AdFailed");
}

}  // namespace Reachling::Analytics
