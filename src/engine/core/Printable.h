#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` with each control character (line breaks too), DEL, stray byte and broken UTF-8
// sequence written as \xNN, so text taken from a file can go into a message that must stay
// one printable line; valid UTF-8 stays as it is.
std::string Printable(std::string_view text);

}  // namespace engine
