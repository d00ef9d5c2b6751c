/*
 * Opens a libcurl shared library at run time and fills the object's function pointers from it, so
 * callers reach curl through those members. The constructor opens the file, looks up the symbols
 * and then starts curl's global state. Failure is kept as text, and an empty text is what counts
 * as loaded.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

template <class Function>
bool FindCurlSymbol(void* handle, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(dlsym(handle, name));
    // The first missing symbol keeps its message; later lookups still run but leave the text
    // alone.
    if (!out && error.empty()) {
        error = std::string("libcurl has no ") + name;
    }
    return out != nullptr;
}

}  // namespace

CurlLibrary::CurlLibrary(const char* file) {
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = std::string("cannot open ") + file + ": " + (why ? why : "unknown error");
        return;
    }
    decltype(&curl_global_init) globalInit = nullptr;
    FindCurlSymbol(handle_, "curl_global_init", globalInit, error_);
    FindCurlSymbol(handle_, "curl_easy_init", easyInit, error_);
    FindCurlSymbol(handle_, "curl_easy_setopt", easySetopt, error_);
    FindCurlSymbol(handle_, "curl_easy_perform", easyPerform, error_);
    FindCurlSymbol(handle_, "curl_easy_getinfo", easyGetinfo, error_);
    FindCurlSymbol(handle_, "curl_easy_strerror", easyStrerror, error_);
    FindCurlSymbol(handle_, "curl_easy_cleanup", easyCleanup, error_);
    FindCurlSymbol(handle_, "curl_slist_append", slistAppend, error_);
    FindCurlSymbol(handle_, "curl_slist_free_all", slistFreeAll, error_);
    // globalInit may be null after a failed lookup, so the text is tested before the call.
    if (error_.empty() && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error_ = std::string(file) + " could not start";
    }
}

const CurlLibrary& CurlLibrary::System() {
    static const CurlLibrary library(kSystemFile);
    return library;
}

}  // namespace engine
