#pragma once

#include <functional>
#include <string>

#include "game/services/AnalyticsEvent.h"

namespace Reachling::Analytics {

// The one door from gameplay to analytics: drops every event until Initialize, then hands each
// to the GameAnalytics and Facebook backends.
class AnalyticsEvents {
public:
    static inline bool initialized = false;
    static inline int rewardedAdCount = 0;

    // Whether the cold-start event was ever sent, and how to remember that it was: the saved
    // progress's flag. Until set, a cold start counts as not yet sent and is not remembered.
    struct ColdStartRecord {
        std::function<bool()> triggered;
        std::function<void()> save;
    };
    static inline ColdStartRecord coldStartRecord;

    static void Initialize();
    // `levelName` is "level_N" for the three level events, empty for the others.
    static void LogEvent(AnalyticsEvent event, const std::string& levelName);
    static void LogAdEvent(AdAnalyticsEvent event);

    // Back to the state of a new run (the counters of both backends too), for tests.
    static void Reset();
};

}  // namespace Reachling::Analytics
