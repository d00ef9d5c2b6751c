/*
 * Builds a language tag from the first locale SDL lists, adding the country when there is one.
 */
#include "engine/backend/sdl/SystemLanguage.h"

#include <SDL.h>

namespace engine {

std::string SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) {
        return "";
    }
    std::string tag;
    if (locales[0].language) {
        tag = locales[0].language;
        if (locales[0].country) {
            tag += std::string("-") + locales[0].country;
        }
    }
    // The tag holds its own copy.
    SDL_free(locales);
    return tag;
}

}  // namespace engine
