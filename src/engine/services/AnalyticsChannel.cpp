#include "engine/services/AnalyticsChannel.h"

#include "engine/core/Log.h"

namespace engine {

bool AnalyticsChannel::Open() {
    Close();
    // Without a save directory (tools, benchmarks) there is nowhere to keep events: they are
    // dropped rather than written into whatever folder the program was started from.
    if (config_.directory.empty()) {
        return true;
    }
    if (!outbox_.Open(config_.directory / fileName_, config_.maxOutboxBytes)) {
        return false;
    }
    if (!config_.upload.url.empty()) {
        if (!config_.transport) {
            Log::Warning("Analytics (" + backend_ + "): this build cannot upload; events stay in " +
                         fileName_);
        } else {
            uploader_ = std::make_unique<AnalyticsUploader>(backend_, outbox_, config_.upload,
                                                            config_.transport);
        }
    }
    return true;
}

void AnalyticsChannel::Close() {
    uploader_.reset();
    outbox_.Close();
}

void AnalyticsChannel::Send(const nlohmann::json& event) {
    if (outbox_.Append(event) != 0 && uploader_) {
        uploader_->Wake();
    }
}

void AnalyticsChannel::Poll() {
    if (!uploader_) {
        return;
    }
    for (const std::string& line : uploader_->TakeReports()) {
        Log::Warning(line);
    }
}

}  // namespace engine
