#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/HttpTransport.h"

namespace engine {

class AnalyticsOutbox;

struct AnalyticsUploadConfig {
    std::string url;
    size_t batchSize = 50;
    double timeoutSeconds = 5;
    double retrySeconds = 2;
    double maxRetrySeconds = 120;
};

// Sends an outbox's events to a collector on a thread of its own, so a slow or absent network
// never holds up a frame.
//
// Each batch is one POST of {"backend": NAME, "events": [line, ...]} with the outbox's lines
// as they are. The collector answers 2xx with {"acknowledged": SEQ}, the highest sequence
// number it has stored; the outbox then forgets the events up to that number (never past the
// batch). Any other answer, or none, keeps every event and retries after a wait that doubles
// from `retrySeconds` up to `maxRetrySeconds`.
class AnalyticsUploader {
public:
    AnalyticsUploader(std::string backend, AnalyticsOutbox& outbox, AnalyticsUploadConfig config,
                      std::shared_ptr<HttpTransport> transport);
    // Stops the thread; a request in flight ends within its time-out.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Tells the thread there is something new to send.
    void Wake();
    // Lines for the log, written by the thread; the owner logs them on the main thread.
    std::vector<std::string> TakeReports();
    // Batches the collector has acknowledged, and failed attempts, since the start.
    uint64_t sentBatches() const;
    uint64_t failedAttempts() const;

private:
    void Run();
    // Sends one batch; true when the collector acknowledged it.
    bool SendBatch();
    void Report(std::string line);

    std::string backend_;
    AnalyticsOutbox& outbox_;
    AnalyticsUploadConfig config_;
    std::shared_ptr<HttpTransport> transport_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool woken_ = false;
    uint64_t sentBatches_ = 0;
    uint64_t failedAttempts_ = 0;
    std::vector<std::string> reports_;
    std::thread thread_;
};

}  // namespace engine
