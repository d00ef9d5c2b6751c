/*
 * Sends gameplay events to the GameAnalytics and Facebook backends, and rewarded-advertisement
 * events to GameAnalytics alone. Initialize has to run first; until then both log methods write a
 * log line and return. The cold start also depends on the saved progress, which holds the flag
 * that stops a second send. The two backends count failed attempts separately, so Reset has to
 * clear both counters along with the state kept here.
 */
#include "game/services/AnalyticsEvents.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/progress/DataManager.h"
#include "game/services/FacebookAnalyticsEvents.h"
#include "game/services/GameAnalyticsEvents.h"

namespace Reachling::Analytics {

namespace {

const char* AnalyticsEventName(AnalyticsEvent event) {
    switch (event) {
        case AnalyticsEvent::ColdStart:
            return "ColdStart";
        case AnalyticsEvent::AppStarted:
            return "AppStarted";
        case AnalyticsEvent::LevelStarted:
            return "LevelStarted";
        case AnalyticsEvent::LevelCompleted:
            return "LevelCompleted";
        case AnalyticsEvent::LevelFailed:
            return "LevelFailed";
    }
    // Reached only by a value outside the enum, since the declared ones return above.
    return "Unknown";
}

}  // namespace

// Starts only the GameAnalytics SDK. Facebook's is started by FacebookAds, so Facebook events can
// still be dropped after `initialized` is true.
void AnalyticsEvents::Initialize() {
    GameAnalyticsEvents::Initialize();
    engine::Log::Info("Initialized Analytics");
    initialized = true;
}

void AnalyticsEvents::LogEvent(AnalyticsEvent event, const std::string& levelName) {
    // Recorded ahead of the check below, so the trace also holds the events that are then dropped,
    // marked with `initialized` false.
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("analytics", {{"event", AnalyticsEventName(event)},
                                            {"level", levelName},
                                            {"initialized", initialized}});
    }
    if (!initialized) {
        engine::Log::Info("Disabled event logging because analytics failed to initialized.");
        return;
    }
    switch (event) {
        case AnalyticsEvent::ColdStart: {
            Data::DataManager* data = Data::DataManager::Instance();
            // Without a DataManager the flag can be neither read nor saved, so the event is not
            // sent.
            if (!data || data->triggeredColdStartEvent) {
                return;
            }
            engine::Log::Info("Analytics: Cold Start Event");
            FacebookAnalyticsEvents::ColdStartEvent();
            GameAnalyticsEvents::ColdStartEvent();
            // Saved only once sent: a run that could not send it sends it next time.
            data->SaveColdStartState();
            break;
        }
        case AnalyticsEvent::AppStarted:
            engine::Log::Info("Analytics: App Start Event");
            GameAnalyticsEvents::AppStart();
            FacebookAnalyticsEvents::AppStart();
            break;
        case AnalyticsEvent::LevelStarted:
            engine::Log::Info("Analytics: Level Started Event");
            GameAnalyticsEvents::LevelStarted(levelName);
            FacebookAnalyticsEvents::LevelStarted(levelName);
            break;
        case AnalyticsEvent::LevelCompleted:
            engine::Log::Info("Analytics: Level Completed Event");
            GameAnalyticsEvents::LevelCompleted(levelName);
            FacebookAnalyticsEvents::LevelCompleted(levelName);
            break;
        case AnalyticsEvent::LevelFailed:
            engine::Log::Info("Analytics: Level Failed Event");
            GameAnalyticsEvents::LevelFailed(levelName);
            FacebookAnalyticsEvents::LevelFailed(levelName);
            break;
    }
}

// Picks a design-event name, sends it, then sends the running total. The total is raised first, so
// the first advertisement reports 1 and the second 2. It is kept in memory and begins at 0 in a
// new process.
void AnalyticsEvents::LogAdEvent(AdAnalyticsEvent event) {
    if (!initialized) {
        engine::Log::Info("Disabled ad event logging because analytics failed to initialized.");
        return;
    }
    const char* name = nullptr;
    switch (event) {
        case AdAnalyticsEvent::RewardedContinue:
            name = "Ads_RV_Continue";
            break;
        case AdAnalyticsEvent::RewardedDoubleUp:
            name = "Ads_RV_Double_Up";
            break;
        case AdAnalyticsEvent::RewardedStoreItem:
            name = "Ads_RV_Item";
            break;
    }
    // A value outside the enum leaves the name null; it is then neither sent nor counted.
    if (!name) {
        return;
    }
    GameAnalyticsEvents::AdEvent(name);
    ++rewardedAdCount;
    GameAnalyticsEvents::RewardedAdCountEvent("Ads_RV_total_count", rewardedAdCount);
}

void AnalyticsEvents::Reset() {
    initialized = false;
    rewardedAdCount = 0;
    GameAnalyticsEvents::failedAttempts = 0;
    FacebookAnalyticsEvents::failedAttempts = 0;
}

}  // namespace Reachling::Analytics
