#pragma once

#include <string>

#include <curl/curl.h>

namespace engine {

// libcurl, opened when the first request needs it rather than linked into the program: a
// linked libcurl loads its TLS, Kerberos and LDAP libraries at start-up (about 5 MB resident
// in every run), and a game with no probe or collector configured never sends a request.
// It is never closed: libcurl keeps global state until the program ends.
class CurlLibrary {
public:
    // Opens the shared library `file` and starts libcurl; on failure `error()` says why.
    explicit CurlLibrary(const char* file);
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // The system's libcurl, opened by the first call; safe from several threads.
    static const CurlLibrary& System();
    static constexpr const char* kSystemFile = "libcurl.so.4";

    bool loaded() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
