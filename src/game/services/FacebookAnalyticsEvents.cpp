/*
 * Turns gameplay events into Facebook app events, joining level name and suffix as in
 * "level_3_started". The methods ask InitializedFacebook first, so before the SDK is ready nothing
 * is sent, logged or counted. failedAttempts grows in LevelFailed, goes out with failures and
 * completions, and returns to 0 at a start or a completion.
 */
#include "game/services/FacebookAnalyticsEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/FacebookSdk.h"

namespace Reachling::Analytics {

namespace {

// The SDK, when it reports itself initialised; null otherwise.
engine::FacebookSdk* InitializedFacebook() {
    auto& sdk = engine::Engine::Current().Module<engine::FacebookSdk>();
    return sdk.IsInitialized() ? &sdk : nullptr;
}

}  // namespace

void FacebookAnalyticsEvents::ColdStartEvent() {
    if (auto* sdk = InitializedFacebook()) {
        sdk->LogAppEvent("ColdStart");
        engine::Log::Info("FB Event: ColdStart");
    }
}

void FacebookAnalyticsEvents::AppStart() {
    if (auto* sdk = InitializedFacebook()) {
        sdk->LogAppEvent("Game Start");
        engine::Log::Info("FB Event: App Started");
    }
}

void FacebookAnalyticsEvents::LevelStarted(const std::string& levelName) {
    if (auto* sdk = InitializedFacebook()) {
        const std::string name = levelName + "_started";
        sdk->LogAppEvent(name);
        engine::Log::Info("FB Event: Started " + name);
        // A start between two failures clears the count, so the second failure reports 1 again.
        failedAttempts = 0;
    }
}

void FacebookAnalyticsEvents::LevelCompleted(const std::string& levelName) {
    if (auto* sdk = InitializedFacebook()) {
        const std::string name = levelName + "_passed";
        // Sent before the reset below: two failures and then a completion report 2. The count
        // travels as a named parameter, with std::nullopt in the argument before it.
        sdk->LogAppEvent(name, std::nullopt, {{"Failed Attempts", failedAttempts}});
        engine::Log::Info("FB Event: Completed(" + name +
                          ", Failed Attempts: " + std::to_string(failedAttempts) + ")");
        failedAttempts = 0;
    }
}

void FacebookAnalyticsEvents::LevelFailed(const std::string& levelName) {
    if (auto* sdk = InitializedFacebook()) {
        // Raised before sending, so the first failure reports 1.
        ++failedAttempts;
        const std::string name = levelName + "_failed";
        sdk->LogAppEvent(name, std::nullopt, {{"Failed Attempts", failedAttempts}});
        engine::Log::Info("FB Event: Failed(" + name +
                          ", Failed Attempts: " + std::to_string(failedAttempts) + ")");
    }
}

}  // namespace Reachling::Analytics
