#pragma once

#include "engine/core/Math.h"

namespace app {

// The demos' colours are written in the code; a mistyped one shows as black.
inline engine::Color Hex(const char* hex) {
    engine::Color c;
    engine::Color::FromHex(hex, c);
    return c;
}

}  // namespace app
