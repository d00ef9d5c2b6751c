/*
 * Turns enum values into names for output, and language names back into values.
 */
#include "game/core/Enums.h"

#include <cstddef>

namespace Reachling {

namespace {
// N comes from the braced list, so the bounds check follows its length. A negative value becomes a
// huge size_t and gives "?" too. The array lasts only for the call, but the returned pointer is to
// a string literal and stays valid.
template <class E, size_t N>
const char* NameOf(E value, const char* const (&names)[N]) {
    auto index = static_cast<size_t>(value);
    return index < N ? names[index] : "?";
}
}  // namespace

const char* ToString(GameState value) {
    return NameOf(value, {"Play", "Paused", "Transitioning"});
}
const char* ToString(HitResult value) {
    return NameOf(value, {"Good", "Great", "Perfect", "Fail"});
}
const char* ToString(TargetSize value) {
    return NameOf(value, {"Small", "Medium", "Wide"});
}
const char* ToString(LevelType value) {
    return NameOf(value, {"Easy", "Moderate", "Hard"});
}
const char* ToString(LevelTheme value) {
    return NameOf(value, {"rock1", "rock2", "rock3", "rock4", "rock5", "grass", "mud1", "mud2",
                          "sand", "ice"});
}
const char* ToString(LanguageSet value) {
    return NameOf(value,
                  {"english", "chinese", "spanish", "korean", "portuguese", "japanese", "german"});
}

// The match is case-sensitive, and `language` keeps its old value when nothing matches.
bool ParseLanguage(std::string_view name, LanguageSet& language) {
    for (const auto& [value, text] : kLanguageSetNames) {
        if (name == text) {
            language = value;
            return true;
        }
    }
    return false;
}

}  // namespace Reachling
