#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct HttpRequest {
    std::string url;
    // Empty: a GET; otherwise a POST of this body.
    std::string body;
    std::string contentType = "application/json";
    double timeoutSeconds = 3;
    // A longer answer is cut here: a probe or a collector has no reason to send more.
    size_t maxResponseBytes = 64 * 1024;
};

struct HttpResponse {
    enum class Outcome {
        Answered,     // an HTTP answer arrived; see `status`
        Unreachable,  // no connection could be made (refused, no route, no name, time-out)
        TimedOut,     // connected, but the answer did not come in time
        Failed,       // anything else (a broken answer, a bad address)
    };
    Outcome outcome = Outcome::Failed;
    int status = 0;
    std::string body;
    // One line for the log when the outcome is not Answered.
    std::string error;
};

// Sends one HTTP request and waits for its answer. Blocking: callers run it off the main
// thread. Safe to call from several threads.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual HttpResponse Send(const HttpRequest& request) = 0;
};

}  // namespace engine
