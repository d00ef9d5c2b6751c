#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/AnalyticsOutbox.h"
#include "engine/services/AnalyticsUploader.h"

namespace engine {

class HttpTransport;

// Where an analytics SDK keeps its events and where it sends them.
struct AnalyticsChannelConfig {
    std::filesystem::path directory;
    size_t maxOutboxBytes = 1024 * 1024;
    // An empty address sends nothing: the events stay in the outbox.
    AnalyticsUploadConfig upload;
    // Needed only when there is an address.
    std::shared_ptr<HttpTransport> transport;
};

// One SDK's path for its events: its outbox file in the save directory and, when a collector
// address is configured, the uploader that empties it. Main thread, except for the uploader's
// own thread.
class AnalyticsChannel {
public:
    AnalyticsChannel(std::string backend, std::string fileName)
        : backend_(std::move(backend)), fileName_(std::move(fileName)) {}

    void Configure(AnalyticsChannelConfig config) { config_ = std::move(config); }
    const AnalyticsChannelConfig& config() const { return config_; }

    // Opens the outbox and starts the uploader. False when the outbox can't be written.
    bool Open();
    bool isOpen() const { return outbox_.isOpen(); }
    // Stops the uploader and closes the outbox.
    void Close();

    // Appends the event to the outbox and tells the uploader.
    void Send(const nlohmann::json& event);
    // Writes the uploader's reports to the log; call once a frame.
    void Poll();

    AnalyticsOutbox& outbox() { return outbox_; }
    // Null when no collector address is configured.
    AnalyticsUploader* uploader() { return uploader_.get(); }

private:
    std::string backend_;
    std::string fileName_;
    AnalyticsChannelConfig config_;
    AnalyticsOutbox outbox_;
    std::unique_ptr<AnalyticsUploader> uploader_;
};

}  // namespace engine
