#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// Reads the whole text as a base-10 integer; false when any of it is not.
bool ParseWhole(std::string_view text, int64_t& out);
bool ParseWhole(std::string_view text, uint64_t& out);
// Reads the whole text as a finite decimal number (no hexadecimal, no "inf"); false when any
// of it is not.
bool ParseReal(std::string_view text, double& out);
// The text in single quotes, control characters escaped, for one-line error messages.
std::string Quoted(std::string_view text);

}  // namespace app
