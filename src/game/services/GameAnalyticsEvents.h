#pragma once

#include <string>

namespace Reachling::Analytics {

// Gameplay events in the GameAnalytics SDK's form: design and progression events.
class GameAnalyticsEvents {
public:
    // Failed attempts at the current level, as this backend counts them.
    static inline int failedAttempts = 0;

    static void Initialize();
    static void ColdStartEvent();
    static void AppStart();
    static void LevelStarted(const std::string& levelName);
    static void LevelCompleted(const std::string& levelName);
    static void LevelFailed(const std::string& levelName);
    static void AdEvent(const std::string& adEvent);
    static void RewardedAdCountEvent(const std::string& adCountEvent, int val);

    // Complete, though no flow of the game sends them.
    static void GameLoadedEvent();
    static void RewardedAdViewEvent(int count);
    static void AdRequestEvent();
    static void AdSucceededEvent();
    static void AdFailedEvent();
};

}  // namespace Reachling::Analytics
