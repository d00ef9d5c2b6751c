#include "app/Parsing.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Printable.h"

namespace app {

namespace {

template <class T>
bool ParseInteger(std::string_view text, T& out) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto escape = [&out](unsigned char byte) {
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02X", byte);
        out += code;
    };
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7F) {
                escape(lead);
            } else {
                out += static_cast<char>(lead);
            }
            ++i;
            continue;
        }
        // A well-formed sequence of 2 to 4 bytes, no overlong form, no surrogate.
        size_t length = (lead & 0xE0) == 0xC0   ? 2
                        : (lead & 0xF0) == 0xE0 ? 3
                        : (lead & 0xF8) == 0xF0 ? 4
                                                : 0;
        bool valid = length > 0 && i + length <= text.size();
        uint32_t codePoint = lead & (0x7F >> length);
        for (size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && codePoint >= kShortest[length] && codePoint <= 0x10FFFF &&
                (codePoint < 0xD800 || codePoint > 0xDFFF) &&
                (codePoint < 0x80 || codePoint > 0x9F) && codePoint != 0x2028 &&
                codePoint != 0x2029;
        if (!valid) {
            escape(lead);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string Quoted(std::string_view text) {
    return "'" + engine::Printable(text) + "'";
}

}  // namespace app
