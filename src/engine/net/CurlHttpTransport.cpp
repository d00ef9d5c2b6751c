#include "engine/net/CurlHttpTransport.h"

#include <mutex>

#include <curl/curl.h>

namespace engine {

namespace {

struct Download {
    std::string* body;
    size_t limit;
};

size_t Collect(char* data, size_t size, size_t count, void* userdata) {
    auto* download = static_cast<Download*>(userdata);
    size_t bytes = size * count;
    size_t room = download->limit - download->body->size();
    download->body->append(data, bytes < room ? bytes : room);
    return bytes;  // the rest is dropped, not refused: a long page is still an answer
}

}  // namespace

HttpResponse CurlHttpTransport::Send(const HttpRequest& request) {
    // Started by the first request, not at start-up: starting wakes the TLS libraries (some
    // megabytes), and a game with no probe or collector configured never sends one.
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "libcurl could not start a request";
        return response;
    }
    Download download{&response.body, request.maxResponseBytes};
    long timeoutMs = long(request.timeoutSeconds * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    curl_slist* headers = nullptr;
    if (!request.body.empty()) {
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
    }
    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.outcome = HttpResponse::Outcome::Answered;
        response.status = int(status);
    } else {
        double connectSeconds = 0;
        curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME, &connectSeconds);
        bool connected = connectSeconds > 0;
        switch (code) {
            case CURLE_COULDNT_CONNECT:
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
                response.outcome = HttpResponse::Outcome::Unreachable;
                break;
            case CURLE_OPERATION_TIMEDOUT:
                response.outcome = connected ? HttpResponse::Outcome::TimedOut
                                             : HttpResponse::Outcome::Unreachable;
                break;
            default:
                response.outcome = HttpResponse::Outcome::Failed;
                break;
        }
        response.error = curl_easy_strerror(code);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace engine
