#include "app/AppModules.h"

#include "app/Application.h"
#include "app/LevelSandbox.h"
#include "app/Rendering.h"
#include "app/demos/EffectsDemo.h"
#include "app/demos/RenderDemo.h"
#include "app/demos/UiDemo.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/EventSystem.h"
#include "game/levels/LevelCheck.h"

namespace app {

void InstallAppModules(Application& app) {
    // Runs until the game's own scenes exist, and stays as the smallest scene for checks.
    app.scenes().Add("Empty", [](engine::Scene&) {});

    InstallRendering(app);

    // The level sandbox plays --level FILE; the file is read before the run starts, so a bad
    // file stops the program with its error. The scene is always listed, and needs the file.
    auto level = std::make_shared<Reachling::LevelData>();
    const std::string& levelPath = app.options().levelPath;
    if (!levelPath.empty()) {
        engine::SettingsResult loaded =
            Reachling::LoadPlayableLevel(levelPath, REACHLING_ASSETS_DIR, *level);
        if (!loaded) {
            app.Fail(loaded.error);
        }
    } else if (app.options().scene == kLevelSandboxScene) {
        app.Fail(std::string("the scene ") + kLevelSandboxScene +
                 " plays a level file: give it with --level FILE");
    }
    std::string bot = app.options().bot;
    int levelIndex = SandboxLevelIndex(levelPath);
    app.scenes().Add(kLevelSandboxScene, [level, bot, levelIndex](engine::Scene& scene) {
        BuildLevelSandbox(scene, level, bot, levelIndex);
    });
    app.scenes().Add("EffectsDemo", [](engine::Scene& scene) { BuildEffectsDemo(scene); });
    app.scenes().Add("RenderDemo",
                     [](engine::Scene& scene) { BuildRenderDemo(scene, REACHLING_ASSETS_DIR); });

    // The user interface: fonts from the assets, button clicks by path for input scripts and
    // its demo screen.
    app.AddStartupHook([](engine::Engine& engine) {
        engine.Module<engine::FontLibrary>().SetFolder(REACHLING_ASSETS_DIR "/fonts");
    });
    app.SetClicker([&app](std::string_view path) {
        return app.engine() && engine::EventSystem::ClickByPath(*app.engine(), path);
    });
    app.scenes().Add("UiDemo", [](engine::Scene& scene) { BuildUiDemo(scene.engine()); });
}

}  // namespace app
