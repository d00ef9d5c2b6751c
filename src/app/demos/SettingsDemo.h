#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
}

namespace Reachling::UI {
class LanguageSelectUI;
class SettingsUI;
}  // namespace Reachling::UI

namespace app {

// Opens the settings screen on its own over a plain backdrop once the language is set, the
// way the store's gear button opens it in the game; the screen's buttons work as in the game
// (input scripts press them by path: SettingsUI/Panel/Column/Card/Sound, .../Language, the
// language screen's LanguageScreen/Panel/Column/Card/german, ...). The gear at the top right
// opens it again once closed. Choices are saved like the game's.
class SettingsDemo : public engine::Component {
public:
    engine::Ref<Reachling::UI::LanguageSelectUI> language;
    engine::Ref<Reachling::UI::SettingsUI> settings;

    void Update() override;

private:
    bool started_ = false;
};

// Builds the saved progress, the language state, the sound manager, both screens and the
// gear in the scene; `language` is the run's --language (may be empty).
void BuildSettingsDemo(engine::Scene& scene, const std::string& assetsDir,
                       const std::string& language);

}  // namespace app
