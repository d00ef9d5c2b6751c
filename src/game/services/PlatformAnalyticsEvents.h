#pragma once

#include <string>

namespace Reachling::Analytics {

// Gameplay and advertisement events in the form of the engine's own analytics service.
// Complete, though the facade routes nothing here and no flow of the game calls it.
class PlatformAnalyticsEvents {
public:
    // Failed attempts since the current level started.
    static inline int failCount = 0;

    static void ColdStartEvent();
    static void GameLoadedEvent();
    static void LevelStarted(const std::string& levelName);
    static void LevelCompleted(const std::string& levelName);
    static void LevelFailed(const std::string& levelName);
    static void AdEvent(const std::string& adEvent);
    static void RewardedAdViewEvent(int count);
    static void AdRequestEvent();
    static void AdSucceededEvent();
    static void AdFailedEvent();
};

}  // namespace Reachling::Analytics
