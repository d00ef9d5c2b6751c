#pragma once

#include "engine/services/HttpTransport.h"

namespace engine {
class CurlLibrary;
}

namespace engine {

// HTTP through libcurl: one easy handle per request, no signals (so time-outs work off the
// main thread), no redirects followed (a captive portal's redirect is its own answer).
class CurlHttpTransport final : public HttpTransport {
public:
    // Null: the system's libcurl, opened by the first request.
    explicit CurlHttpTransport(const CurlLibrary* library = nullptr) : library_(library) {}

    HttpResponse Send(const HttpRequest& request) override;

private:
    const CurlLibrary* library_;
};

}  // namespace engine
