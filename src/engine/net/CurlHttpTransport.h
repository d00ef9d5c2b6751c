#pragma once

#include "engine/services/HttpTransport.h"

namespace engine {

// HTTP through libcurl: one easy handle per request, no signals (so time-outs work off the
// main thread), no redirects followed (a captive portal's redirect is its own answer).
class CurlHttpTransport final : public HttpTransport {
public:
    HttpResponse Send(const HttpRequest& request) override;
};

}  // namespace engine
