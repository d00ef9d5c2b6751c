#pragma once

#include <string>

namespace engine {

// The user's preferred language as a tag such as "en-US" or "ja" (the browser's language on
// the web, the locale settings elsewhere); "" when the system says nothing.
std::string SystemLanguage();

}  // namespace engine
