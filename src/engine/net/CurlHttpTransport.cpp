/*
 * Sends one HTTP request through libcurl, blocking until it ends, and sorts the result into an
 * outcome. The functions come from a loaded library object, and each call uses its own easy
 * handle. A callback gathers the body straight into the response while the transfer runs.
 */
#include "engine/net/CurlHttpTransport.h"

#include "engine/net/CurlLibrary.h"

namespace engine {

namespace {

struct Download {
    std::string* body;
    size_t limit;
};

size_t Collect(char* data, size_t size, size_t count, void* userdata) {
    auto* download = static_cast<Download*>(userdata);
    size_t bytes = size * count;
    // The body never grows past the limit, so this can't wrap. With a limit of 10 and 8 bytes
    // held, a chunk of 5 adds 2 but still reports 5, since libcurl aborts a transfer when the
    // count differs.
    size_t room = download->limit - download->body->size();
    download->body->append(data, bytes < room ? bytes : room);
    return bytes;  // the rest is dropped, not refused: a long page is still an answer
}

}  // namespace

HttpResponse CurlHttpTransport::Send(const HttpRequest& request) {
    const CurlLibrary& lib = library_ ? *library_ : CurlLibrary::System();
    HttpResponse response;
    if (!lib.loaded()) {
        response.error = lib.error();
        return response;
    }
    CURL* curl = lib.easyInit();
    if (!curl) {
        response.error = "libcurl could not start a request";
        return response;
    }
    Download download{&response.body, request.maxResponseBytes};
    long timeoutMs = long(request.timeoutSeconds * 1000);
    lib.easySetopt(curl, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals for timeouts, which would disturb a multi-threaded program.
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // A redirect is returned as an answer with its own 3xx status.
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &download);
    curl_slist* headers = nullptr;
    // Setting post fields makes the request a POST; without a body it stays a GET.
    if (!request.body.empty()) {
        headers = lib.slistAppend(headers, ("Content-Type: " + request.contentType).c_str());
        lib.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
        // libcurl keeps this pointer without copying, so the request must stay unchanged until the
        // transfer ends.
        lib.easySetopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        // The explicit size lets a body contain zero bytes.
        lib.easySetopt(curl, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
    }
    CURLcode code = lib.easyPerform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // Any HTTP status counts as answered, including 404 or 500.
        response.outcome = HttpResponse::Outcome::Answered;
        response.status = int(status);
    } else {
        double connectSeconds = 0;
        lib.easyGetinfo(curl, CURLINFO_CONNECT_TIME, &connectSeconds);
        // The connect time stays zero until a connection exists, which separates a host that never
        // responded from one that was too slow to answer.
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
        response.error = lib.easyStrerror(code);
    }
    // Freed only after the transfer, which reads the list; null is accepted when no headers were
    // added.
    lib.slistFreeAll(headers);
    lib.easyCleanup(curl);
    return response;
}

}  // namespace engine
