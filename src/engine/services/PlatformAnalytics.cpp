/*
 * Turns each custom or level event into a JSON object whose "kind" tells them apart, and passes it
 * through one shared Send, which opens the channel on first use and then writes to it.
 */
#include "engine/services/PlatformAnalytics.h"

namespace engine {

void PlatformAnalytics::CustomEvent(std::string_view name, const Parameters& parameters) {
    Send({{"kind", "custom"}, {"name", name}}, parameters);
}

void PlatformAnalytics::LevelStart(std::string_view levelName, const Parameters& parameters) {
    Send({{"kind", "levelStart"}, {"level", levelName}}, parameters);
}

void PlatformAnalytics::LevelComplete(std::string_view levelName, const Parameters& parameters) {
    Send({{"kind", "levelComplete"}, {"level", levelName}}, parameters);
}

void PlatformAnalytics::LevelFail(std::string_view levelName, const Parameters& parameters) {
    Send({{"kind", "levelFail"}, {"level", levelName}}, parameters);
}

void PlatformAnalytics::Send(nlohmann::json event, const Parameters& parameters) {
    // Tried once: the outbox's own error says why it failed.
    if (!openTried_) {
        openTried_ = true;
        channel_.Open();
    }
    if (!channel_.isOpen()) {
        return;
    }
    // An event without parameters gets no "parameters" key at all, rather than an empty object.
    if (!parameters.empty()) {
        event["parameters"] = parameters;
    }
    channel_.Send(event);
}

}  // namespace engine
