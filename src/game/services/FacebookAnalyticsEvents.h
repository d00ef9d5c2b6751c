#pragma once

#include <string>

namespace Reachling::Analytics {

// Gameplay events as the Facebook SDK's app events; each does nothing until that SDK reports
// itself initialised.
class FacebookAnalyticsEvents {
public:
    // Failed attempts at the current level; changes only while the SDK is initialised.
    static inline int failedAttempts = 0;

    static void ColdStartEvent();
    static void AppStart();
    static void LevelStarted(const std::string& levelName);
    static void LevelCompleted(const std::string& levelName);
    static void LevelFailed(const std::string& levelName);
};

}  // namespace Reachling::Analytics
