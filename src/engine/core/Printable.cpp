/*
 * Walks the text once, copying printable ASCII and whole accepted UTF-8 sequences and escaping
 * other bytes. A rejected sequence costs only its lead byte and the scan resumes at the next one,
 * so a good character right after a broken one survives.
 */
#include "engine/core/Printable.h"

#include <cstdint>
#include <cstdio>

namespace engine {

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
        // Keeps the payload bits of the lead: masks 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4. E2
        // 82 AC gives 2, then 0x82, then 0x20AC.
        uint32_t codePoint = lead & (0x7F >> length);
        for (size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by length, the smallest code point that needs so many bytes; C0 80 decodes to 0,
        // below 0x80, and is refused.
        constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Well-formed C1 controls and the line and paragraph separators are refused as well, since
        // they are not printable or can break the line.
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

}  // namespace engine
