#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/services/HttpTransport.h"

namespace engine {

enum class ReachabilityStatus { Offline, PendingVerification, Error, Mismatch, Verified };

const char* ReachabilityStatusName(ReachabilityStatus status);

struct ReachabilityConfig {
    // Empty: nothing to probe, and the status is Verified at once (the shipped services are
    // all local).
    std::string url;
    // The text the probe's answer must contain.
    std::string expectedText;
    double timeoutSeconds = 3;
    // Seconds between probes while not verified, and once verified.
    double retrySeconds = 10;
    double recheckSeconds = 120;
};

// Whether the internet is really reachable: fetches a known address on a thread of its own and
// checks that the answer holds the expected text, so a captive portal's page counts as a
// mismatch, not as a connection. Results are judged and reported on the main thread, in the
// frame after they arrive (statusChanged, then status()).
//
// Outcomes: no connection (refused, no route, no name, or no connection within the time-out)
// → Offline; a probe in flight with no earlier result → PendingVerification; connected but
// no answer in time, a non-2xx answer or a broken one → Error; an answer without the text →
// Mismatch; with it → Verified. A custom verification, when set, judges answers instead of
// the text check. Engine::Module<ReachabilityVerifier>(); Start it once it is configured.
class ReachabilityVerifier final : public EngineModule {
public:
    using CustomVerification =
        std::function<bool(const HttpResponse& response, const std::string& expectedText)>;

    ReachabilityVerifier() = default;
    ~ReachabilityVerifier() override;

    FrameStage stage() const override { return FrameStage::AfterUpdate; }
    void RunFrame(Engine& engine) override;

    // Starts probing (at once). Without a transport (a build without networking) or without
    // an address the status becomes Verified.
    void Start(ReachabilityConfig config, std::shared_ptr<HttpTransport> transport);
    const ReachabilityConfig& config() const { return config_; }
    // Asks for a probe as soon as none is in flight.
    void ProbeNow();

    ReachabilityStatus status() const { return status_; }
    Event<ReachabilityStatus> statusChanged;
    void SetCustomVerification(CustomVerification verification) {
        customVerification_ = std::move(verification);
    }

    // Blocks until the probe in flight has its answer or `maxSeconds` pass; true when an
    // answer is waiting for the next frame. For tests and tools, never the game.
    bool WaitForProbe(double maxSeconds);
    int probesJudged() const { return probesJudged_; }

private:
    void Run();
    void Judge(const HttpResponse& response);
    void SetStatus(ReachabilityStatus status);

    ReachabilityConfig config_;
    std::shared_ptr<HttpTransport> transport_;
    CustomVerification customVerification_;
    ReachabilityStatus status_ = ReachabilityStatus::PendingVerification;
    bool probing_ = false;
    double nextProbeAt_ = 0;
    int probesJudged_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool requested_ = false;
    std::optional<HttpResponse> answer_;
    std::thread thread_;
};

}  // namespace engine
