#pragma once

#include <cstdint>

namespace engine {

// Big-endian reads from font data whose bounds the caller has checked.
inline uint16_t ReadU16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
inline int16_t ReadI16(const unsigned char* p) {
    return static_cast<int16_t>(ReadU16(p));
}
inline uint32_t ReadU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace engine
