/*
 * Sets up the settings screen with the managers around it and opens it by itself.
 * BuildSettingsDemo loads the game settings, creates the managers and the language state, draws a
 * gear button and builds the screens. The SettingsDemo component then starts the language and
 * shows the screen on its first Update, after the whole build has finished.
 */
#include "app/demos/SettingsDemo.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameStateManager.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/localisation/SettingsScreens.h"
#include "game/localisation/SettingsUI.h"
#include "game/progress/DataManager.h"
#include "game/services/HapticFeedbackManager.h"
#include "game/services/SoundManager.h"
#include "game/setup/GameSettings.h"
#include "game/ui/ScreenKit.h"

namespace app {

using namespace Reachling;
using namespace Reachling::ScreenLook;

void SettingsDemo::Update() {
    if (started_) {
        return;
    }
    // The flag makes this a one-time start; without it the screen would be shown again every frame
    // and could not stay closed. The language is initialised before the screen shows.
    started_ = true;
    if (UI::LanguageSelectUI* state = language.Get()) {
        state->Init();
    }
    if (UI::SettingsUI* screen = settings.Get()) {
        screen->Show();
    }
}

void BuildSettingsDemo(engine::Scene& scene, const std::string& assetsDir,
                       const std::string& language) {
    engine::Engine& engine = scene.engine();
    engine.Module<GameSettings>().Load(assetsDir);
    engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 11.5f;
    camera.backgroundColor = engine::Color(0.33f, 0.55f, 0.78f, 1);
    engine.CreateObject("GameStateManager").AddComponent<GameStateManager>();
    engine.CreateObject("DataManager").AddComponent<Data::DataManager>();
    engine.CreateObject("SoundManager").AddComponent<SoundManager>();
    engine.CreateObject("HapticFeedbackManager").AddComponent<HapticFeedbackManager>();
    auto& state = engine.CreateObject("LanguageSelectUI").AddComponent<UI::LanguageSelectUI>();
    LanguageSet runLanguage;
    // The run's language is handed over only if the text parses; otherwise the state keeps its own
    // value.
    if (ParseLanguage(language, runLanguage)) {
        state.runLanguage = runLanguage;
    }

    // Where the store's gear sits in the game.
    ScreenCanvas store = MakeScreen(engine, "StoreStandIn", 200);
    ScreenKit kit(engine, store.canvas->pixelsPerUnit(), assetsDir);
    engine::Image& gear = kit.Box("Gear", *store.column, kTopRight, {120, 120}, {-90, -90},
                                  engine::HexColor(kInk, 0.8f), kit.pictures.Disc(120));
    engine::Button& gearButton = kit.ButtonOn(gear);
    kit.Box("Teeth", gear.transform(), kCentre, {90, 90}, {0, 0}, engine::Color::White(),
            kit.pictures.Painted("demoGear", {90, 90}, [](float x, float y) {
                // The gear is drawn by distance from (0, 0) as a share of 90: a hole up to 0.14, a
                // solid body to 0.33 and teeth to 0.45. The cosine peaks every 45 degrees, giving
                // eight teeth. At (35, 0) r is about 0.39 and the cosine 1, so the point is
                // filled; turned by 22.5 degrees the cosine is -1 and it falls in a gap.
                float r = std::sqrt(x * x + y * y) / 90;
                float teeth = std::cos(8 * std::atan2(y, x));
                return r > 0.14f && (r < 0.33f || (r < 0.45f && teeth > 0.35f));
            }));

    UI::SettingsScreens screens = UI::BuildSettingsScreens(engine, state, assetsDir);
    UI::SettingsUI* settings = screens.settings;
    gearButton.onClick.Add(settings, &UI::SettingsUI::Show);
    engine::GameObject& driver = engine.CreateObject("SettingsDemo");
    auto& demo = driver.AddComponent<SettingsDemo>();
    demo.language = &state;
    demo.settings = settings;
}

}  // namespace app
