#include "engine/core/Printable.h"

#include <cstdio>

namespace engine {

std::string Printable(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            printable += escaped;
        } else {
            printable += static_cast<char>(c);
        }
    }
    return printable;
}

}  // namespace engine
