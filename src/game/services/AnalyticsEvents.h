#pragma once

#include <string>

#include "game/services/AnalyticsEvent.h"

namespace Reachling::Analytics {

// The one door from gameplay to analytics: drops every event until Initialize, then hands each
// to the GameAnalytics and Facebook backends. The cold start is sent once per installation,
// as the saved progress remembers.
class AnalyticsEvents {
public:
    static inline bool initialized = false;
    static inline int rewardedAdCount = 0;

    static void Initialize();
    // `levelName` is "level_N" for the three level events, empty for the others.
    static void LogEvent(AnalyticsEvent event, const std::string& levelName);
    static void LogAdEvent(AdAnalyticsEvent event);

    // Back to the state of a new run (the counters of both backends too), for tests.
    static void Reset();
};

}  // namespace Reachling::Analytics
