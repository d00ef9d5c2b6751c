/*
 * Strict text-to-number parsing: the whole text must be used up, and on failure `out` keeps its
 * old value.
 */
#include "app/Parsing.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Printable.h"

namespace app {

namespace {

template <class T>
bool ParseInteger(std::string_view text, T& out) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" stops before the end, and a number too large for T sets the error. A leading space or
    // plus sign fails too, as does a minus sign for the unsigned type.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool ParseWhole(std::string_view text, int64_t& out) {
    return ParseInteger(text, out);
}

bool ParseWhole(std::string_view text, uint64_t& out) {
    return ParseInteger(text, out);
}

bool ParseReal(std::string_view text, double& out) {
    // strtod rather than from_chars: the web build's library has no floating from_chars.
    // Decimal only: strtod would also read hexadecimal ("0x10") and "inf".
    if (text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) {
        return false;
    }
    // strtod needs a terminated string, which a string_view doesn't promise. It doesn't clear
    // errno on success, so an old error would otherwise reject a good number.
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    double value = copy.empty() ? 0 : std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || errno != 0 || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

std::string Quoted(std::string_view text) {
    return "'" + engine::Printable(text) + "'";
}

}  // namespace app
