#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace Reachling::UI {

class LanguageSelectUI;
class SettingsUI;
class StoreUI;

// The settings screen and the language screen, as built.
struct SettingsScreens {
    SettingsUI* settings = nullptr;
    LanguageSelectUI* language = nullptr;
};

// Builds the settings screen (sound, language entry, accessibility switches) and the language
// screen (the seven languages, each in its own language and font with its flag) on canvases of
// their own over the other screens, both hidden, laid out on the 1125 × 2436 reference. The
// language screen's buttons are given to `language`, the game scene's language state.
SettingsScreens BuildSettingsScreens(engine::Engine& engine, LanguageSelectUI& language,
                                     const std::string& assetsDir);

// The store's gear opens the settings screen, and the language screen hides the store's
// layers while it is open.
void OpenSettingsFromStore(const SettingsScreens& screens, StoreUI* store);

}  // namespace Reachling::UI
