#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` with each control character and DEL written as \xNN, so text taken from a file can
// go into a message that must stay one printable line.
std::string Printable(std::string_view text);

}  // namespace engine
