/*
 * Runs one background thread that moves events from the outbox to the collector. Run sleeps until
 * there is something to send, SendBatch posts the oldest entries and acknowledges what the
 * collector confirms, and a failure switches Run to timed retries. Entries leave the outbox only
 * through Acknowledge, so a failed batch is read again and resent. The mutex guards the flags,
 * counters and reports shared with the owner's thread; it is not held during the request.
 */
#include "engine/services/AnalyticsUploader.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/services/AnalyticsOutbox.h"

namespace engine {

AnalyticsUploader::AnalyticsUploader(std::string backend, AnalyticsOutbox& outbox,
                                     AnalyticsUploadConfig config,
                                     std::shared_ptr<HttpTransport> transport)
    : backend_(std::move(backend)),
      outbox_(outbox),
      config_(std::move(config)),
      transport_(std::move(transport)) {
    // Started in the body, after the initialiser list, because Run uses the outbox, config and
    // transport at once.
    thread_ = std::thread([this] { Run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The flag was set under the lock, so the thread cannot miss it between testing its condition
    // and going to sleep.
    wake_.notify_all();
    thread_.join();
}

void AnalyticsUploader::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_all();
}

std::vector<std::string> AnalyticsUploader::TakeReports() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(reports_);
    return taken;
}

uint64_t AnalyticsUploader::sentBatches() const {
    std::lock_guard lock(mutex_);
    return sentBatches_;
}

uint64_t AnalyticsUploader::failedAttempts() const {
    std::lock_guard lock(mutex_);
    return failedAttempts_;
}

void AnalyticsUploader::Report(std::string line) {
    std::lock_guard lock(mutex_);
    // Bounded, in case nobody reads them.
    if (reports_.size() < 64) {
        reports_.push_back(std::move(line));
    }
}

void AnalyticsUploader::Run() {
    double retry = config_.retrySeconds;
    bool lastFailed = false;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // After a failure only stopping cuts the wait short: Wake sets its flag but does not
            // bring the retry forward.
            if (lastFailed) {
                wake_.wait_for(lock, std::chrono::duration<double>(retry),
                               [this] { return stopping_; });
            } else {
                // pendingCount takes the outbox's own lock while this mutex is held. A new event
                // does not notify this condition by itself, which is why Wake exists.
                wake_.wait(lock, [this] { return stopping_ || woken_ || outbox_.pendingCount(); });
            }
            if (stopping_) {
                return;
            }
            woken_ = false;
        }
        if (outbox_.pendingCount() == 0) {
            lastFailed = false;
            continue;
        }
        if (SendBatch()) {
            lastFailed = false;
            retry = config_.retrySeconds;
        } else {
            // The first failure keeps the base wait and later ones double it: with the defaults 2,
            // 4, 8, 16, 32, 64, then 120 seconds.
            if (lastFailed) {
                retry = std::min(retry * 2, config_.maxRetrySeconds);
            }
            lastFailed = true;
        }
    }
}

bool AnalyticsUploader::SendBatch() {
    std::vector<AnalyticsOutbox::Entry> batch = outbox_.Pending(config_.batchSize);
    if (batch.empty()) {
        return true;
    }
    HttpRequest request;
    request.url = config_.url;
    request.timeoutSeconds = config_.timeoutSeconds;
    request.body = "{\"backend\":" + nlohmann::json(backend_).dump() + ",\"events\":[";
    for (size_t i = 0; i < batch.size(); ++i) {
        request.body += (i ? "," : "") + batch[i].line;
    }
    request.body += "]}";
    HttpResponse response = transport_->Send(request);

    // The lock ends before Report, which takes the same non-recursive mutex.
    auto fail = [this](const std::string& why) {
        {
            std::lock_guard lock(mutex_);
            ++failedAttempts_;
        }
        Report("Analytics upload (" + backend_ + ") failed, will retry: " + why);
        return false;
    };
    if (response.outcome != HttpResponse::Outcome::Answered) {
        return fail(response.error);
    }
    if (response.status < 200 || response.status >= 300) {
        return fail("the collector answered " + std::to_string(response.status));
    }
    // Exceptions are off, so malformed JSON gives a discarded value, which fails the is_object
    // test.
    nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("acknowledged") ||
        !answer["acknowledged"].is_number_unsigned()) {
        return fail("the collector's answer has no \"acknowledged\" number");
    }
    // For a batch of 11 to 60, an answer of 30 leaves 31 onwards for the next batch, 500 is cut to
    // 60, and 10 counts as a failure.
    uint64_t acknowledged = std::min(answer["acknowledged"].get<uint64_t>(), batch.back().seq);
    if (acknowledged < batch.front().seq) {
        return fail("the collector acknowledged none of the batch");
    }
    if (!outbox_.Acknowledge(acknowledged)) {
        Report("Analytics upload (" + backend_ +
               "): the acknowledgement could not be saved; those events may be sent again");
    }
    std::lock_guard lock(mutex_);
    ++sentBatches_;
    return true;
}

}  // namespace engine
