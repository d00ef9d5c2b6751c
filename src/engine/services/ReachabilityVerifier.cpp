/*
 * Runs blocking HTTP probes on a worker thread and turns their answers into a status on the main
 * thread. ProbeNow raises a request, Run sends it and leaves the response in answer_, and RunFrame
 * takes that out, judges it and sets the time of the next probe. The mutex guards the stop,
 * request and answer fields that both threads touch; status_, probing_ and nextProbeAt_ are used
 * by the main thread alone.
 */
#include "engine/services/ReachabilityVerifier.h"

#include <chrono>

#include "engine/core/Log.h"

namespace engine {

const char* ReachabilityStatusName(ReachabilityStatus status) {
    switch (status) {
        case ReachabilityStatus::Offline:
            return "Offline";
        case ReachabilityStatus::PendingVerification:
            return "PendingVerification";
        case ReachabilityStatus::Error:
            return "Error";
        case ReachabilityStatus::Mismatch:
            return "Mismatch";
        case ReachabilityStatus::Verified:
            return "Verified";
    }
    return "Error";
}

// The worker uses this object's members, so it is joined before they go. A probe in flight is
// waited for, which can take as long as Send blocks.
ReachabilityVerifier::~ReachabilityVerifier() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
}

void ReachabilityVerifier::Start(ReachabilityConfig config,
                                 std::shared_ptr<HttpTransport> transport) {
    if (thread_.joinable()) {
        Log::Warning("Reachability: already started");
        return;
    }
    // Both are stored before the thread starts and stay unchanged while it runs, so Run reads them
    // without the lock.
    config_ = std::move(config);
    transport_ = std::move(transport);
    if (config_.url.empty() || !transport_) {
        // Routine news: the trace has it, stderr stays for problems.
        Log::WriteToSinks(
            LogLevel::Info,
            config_.url.empty()
                ? "Reachability: no probe address configured, the connection counts as verified"
                : "Reachability: this build has no networking, the connection counts as verified");
        SetStatus(ReachabilityStatus::Verified);
        return;
    }
    Log::WriteToSinks(LogLevel::Info, "Reachability: probing " + config_.url);
    thread_ = std::thread([this] { Run(); });
    ProbeNow();
}

void ReachabilityVerifier::ProbeNow() {
    // probing_ stays set until RunFrame has taken the answer, so two probes never overlap and no
    // answer is overwritten unread.
    if (!thread_.joinable() || probing_) {
        return;
    }
    probing_ = true;
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_all();
}

void ReachabilityVerifier::Run() {
    HttpRequest request;
    request.url = config_.url;
    request.timeoutSeconds = config_.timeoutSeconds;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // The predicate also catches a request raised before this thread began to wait, whose
            // notification it missed.
            wake_.wait(lock, [this] { return stopping_ || requested_; });
            if (stopping_) {
                return;
            }
            requested_ = false;
        }
        // Sent without the lock; otherwise RunFrame would stall for as long as the request blocks.
        HttpResponse response = transport_->Send(request);
        {
            std::lock_guard lock(mutex_);
            answer_ = std::move(response);
        }
        wake_.notify_all();
    }
}

bool ReachabilityVerifier::WaitForProbe(double maxSeconds) {
    std::unique_lock lock(mutex_);
    return wake_.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                          [this] { return answer_.has_value(); });
}

void ReachabilityVerifier::RunFrame(Engine& engine) {
    if (!thread_.joinable()) {
        return;
    }
    std::optional<HttpResponse> answer;
    {
        std::lock_guard lock(mutex_);
        // Swapping with an empty optional also clears the slot, so an answer is judged once.
        answer.swap(answer_);
    }
    const double now = engine.time().unscaledTime;
    if (answer) {
        probing_ = false;
        Judge(*answer);
        // With the default intervals, an answer judged at 50 s is followed by a probe at 170 s if
        // verified, else at 60 s.
        nextProbeAt_ = now + (status_ == ReachabilityStatus::Verified ? config_.recheckSeconds
                                                                      : config_.retrySeconds);
    } else if (!probing_ && now >= nextProbeAt_) {
        ProbeNow();
    }
}

void ReachabilityVerifier::Judge(const HttpResponse& response) {
    ++probesJudged_;
    switch (response.outcome) {
        case HttpResponse::Outcome::Unreachable:
            SetStatus(ReachabilityStatus::Offline);
            return;
        case HttpResponse::Outcome::TimedOut:
        case HttpResponse::Outcome::Failed:
            SetStatus(ReachabilityStatus::Error);
            return;
        case HttpResponse::Outcome::Answered:
            break;
    }
    if (response.status < 200 || response.status >= 300) {
        SetStatus(ReachabilityStatus::Error);
        return;
    }
    // An empty expected text would be found in any body, so the built-in check treats it as a
    // mismatch.
    bool verified = customVerification_
                        ? customVerification_(response, config_.expectedText)
                        : !config_.expectedText.empty() &&
                              response.body.find(config_.expectedText) != std::string::npos;
    SetStatus(verified ? ReachabilityStatus::Verified : ReachabilityStatus::Mismatch);
}

void ReachabilityVerifier::SetStatus(ReachabilityStatus status) {
    if (status == status_) {
        return;
    }
    // Stored before the event, so a listener that calls status() gets the new value.
    status_ = status;
    Log::WriteToSinks(LogLevel::Info,
                      std::string("Reachability: ") + ReachabilityStatusName(status));
    statusChanged.Invoke(status);
}

}  // namespace engine
