/*
 * Builds design and progression events as JSON and passes both through Send, the one gate that
 * checks for initialisation. Optional numbers are left out of the JSON when absent, not written as
 * null.
 */
#include "engine/services/GameAnalyticsSdk.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enumeration, which is then recorded as a start.
    return "start";
}

}  // namespace

bool GameAnalyticsSdk::Initialize() {
    if (initialized_) {
        return true;
    }
    // A failed open leaves the flag false, so a later call tries again.
    initialized_ = channel_.Open();
    return initialized_;
}

void GameAnalyticsSdk::Send(nlohmann::json event) {
    if (!initialized_) {
        // Warns for the first dropped event only, so early events cannot flood the log.
        if (!warnedUninitialized_) {
            warnedUninitialized_ = true;
            Log::Warning("GameAnalytics SDK: events before Initialize are dropped");
        }
        return;
    }
    channel_.Send(event);
}

void GameAnalyticsSdk::NewDesignEvent(std::string_view eventId, std::optional<double> value) {
    nlohmann::json event = {{"category", "design"}, {"eventId", eventId}};
    if (value) {
        event["value"] = *value;
    }
    Send(std::move(event));
}

void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, std::string_view progression,
                                           std::optional<int> score) {
    nlohmann::json event = {{"category", "progression"},
                            {"status", ProgressionStatusName(status)},
                            {"progression", progression}};
    if (score) {
        event["score"] = *score;
    }
    Send(std::move(event));
}

}  // namespace engine
