/*
 * Lists the event kinds that AnalyticsEvents takes, one set for gameplay and one for rewarded
 * advertisements.
 */
#pragma once

#include <cstdint>

namespace Reachling::Analytics {

enum class AnalyticsEvent : int32_t {
    ColdStart = 0,
    AppStarted = 1,
    LevelStarted = 2,
    LevelCompleted = 3,
    LevelFailed = 4,
};

enum class AdAnalyticsEvent : int32_t {
    RewardedContinue = 0,
    RewardedDoubleUp = 1,
    RewardedStoreItem = 2,
};

}  // namespace Reachling::Analytics
