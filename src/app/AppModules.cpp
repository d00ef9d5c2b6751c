/*
 * Turns the program's options into scenes, startup hooks and a click handler registered on the
 * Application. Option checks and level loading happen at once, while the scene builders and hooks
 * are only stored here and run later. They therefore capture strings by value, and share the level
 * set and the sandbox level through shared pointers that outlive this function. Settings that need
 * a live engine, such as the font folder and the advertisement, wait in startup hooks.
 */
#include "app/AppModules.h"

#include <algorithm>

#include "app/Application.h"
#include "app/BackgroundLevelSet.h"
#include "app/BotCloser.h"
#include "app/LevelBot.h"
#include "app/LevelSandbox.h"
#include "app/Rendering.h"
#include "app/ScreensBot.h"
#include "app/Services.h"
#include "app/StoreBot.h"
#include "app/demos/EffectsDemo.h"
#include "app/demos/RenderDemo.h"
#include "app/demos/ScreensDemo.h"
#include "app/demos/SettingsDemo.h"
#include "app/demos/UiDemo.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/CharacterCatalogue.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSet.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/progress/ScreensSettings.h"
#include "game/setup/GameScenes.h"
#include "game/setup/Playfield.h"

namespace app {

void InstallAppModules(Application& app) {
    // The smallest scene, for checks.
    app.scenes().Add("Empty", [](engine::Scene&) {});

    InstallRendering(app);
    InstallServices(app);
    const std::string assets = app.options().assetsDir;

    // The game: the loading scene goes on to the game scene. The level set is read while the
    // window opens, and waited for before the first frame.
    auto levelSet = std::make_shared<BackgroundLevelSet>();
    const std::string& chosenScene = app.options().scene;
    // Reading starts only when the run opens one of these two scenes and is not just asking for
    // help. The hook is added in the same branch, so Finish is never called without a Start.
    if (!app.options().help &&
        (chosenScene == Reachling::kLoadingScene || chosenScene == Reachling::kGameScene)) {
        levelSet->Start(assets);
        app.AddStartupHook([levelSet](engine::Engine&) { levelSet->Finish(); });
    }
    app.scenes().Add(Reachling::kLoadingScene, [assets](engine::Scene& loading) {
        Reachling::BuildLoadingScene(loading, assets);
    });
    std::string gameBot = app.options().bot;
    std::string language = app.options().language;
    std::string gameBotAds = app.options().botAds;
    std::string closeAt = app.options().botCloseAt;
    std::string botStore = app.options().botStore;
    // The builder holds its own reference to the level set and asks for set() only when the scene
    // is built, not while the set may still be loading.
    app.scenes().Add(Reachling::kGameScene, [levelSet, gameBot, gameBotAds, closeAt, botStore,
                                             language, assets](engine::Scene& game) {
        Reachling::Playfield field = Reachling::BuildGameScene(game, assets, levelSet->set());
        Reachling::LanguageSet runLanguage;
        // Text that ParseLanguage does not accept leaves the field's runLanguage as the scene
        // built it.
        if (Reachling::ParseLanguage(language, runLanguage)) {
            field.language->runLanguage = runLanguage;
        }
        // Without a bot name none of the three bots is added; the closer below is added either way
        // and gets closeAt as given.
        if (!gameBot.empty()) {
            AddLevelBot(field.levels->gameObject(), gameBot);
            AddScreensBot(field.levels->gameObject(), gameBotAds);
            AddStoreBot(field.levels->gameObject(), botStore, gameBotAds);
        }
        AddBotCloser(field.levels->gameObject(), closeAt);
    });

    // The level sandbox plays --level FILE; the file is read before the run starts, so a bad
    // file stops the program with its error. The scene is always listed, and needs the file.
    auto level = std::make_shared<Reachling::LevelData>();
    const std::string& levelPath = app.options().levelPath;
    // A path is loaded whichever scene was chosen. With no path, only choosing the sandbox scene
    // is an error, so other runs pass with the level left at its defaults.
    if (!levelPath.empty()) {
        engine::SettingsResult loaded = Reachling::LoadPlayableLevel(levelPath, assets, *level);
        if (!loaded) {
            app.Fail(loaded.error);
        }
    } else if (app.options().scene == kLevelSandboxScene) {
        app.Fail(std::string("the scene ") + kLevelSandboxScene +
                 " plays a level file: give it with --level FILE");
    }
    std::string bot = app.options().bot;
    std::string character = app.options().character;
    // The catalogue is read only when a character was asked for, so other runs do not depend on it
    // here.
    if (!character.empty()) {
        std::vector<std::string> names = Reachling::CatalogueNames(assets);
        if (std::find(names.begin(), names.end(), character) == names.end()) {
            std::string known;
            for (const std::string& name : names) {
                // The separator goes before every name but the first: names A and B give "A", then
                // "A, B".
                known += (known.empty() ? "" : ", ") + name;
            }
            app.Fail("--character: no character named '" + character +
                     "' in characters/snake_settings.json (characters: " + known + ")");
        }
    }
    int levelIndex = SandboxLevelIndex(levelPath);
    const std::string sandboxBotAds = app.options().botAds;
    app.scenes().Add(kLevelSandboxScene, [level, bot, character, assets, levelIndex,
                                          sandboxBotAds](engine::Scene& scene) {
        BuildLevelSandbox(scene, level, bot, assets, levelIndex, character, sandboxBotAds);
    });
    app.scenes().Add("EffectsDemo",
                     [assets](engine::Scene& scene) { BuildEffectsDemo(scene, assets); });
    app.scenes().Add("RenderDemo",
                     [assets](engine::Scene& scene) { BuildRenderDemo(scene, assets); });

    // The user interface: fonts from the assets, button clicks by path for input scripts and
    // its demo screen.
    app.AddStartupHook([assets](engine::Engine& engine) {
        // The parameter named engine does not hide the namespace, since a name looked up before ::
        // ignores variables.
        engine.Module<engine::FontLibrary>().SetFolder(assets + "/fonts");
    });
    // The engine is looked up at each click, so a click before one exists returns false. The
    // handler keeps a reference to app, which must outlive it.
    app.SetClicker([&app](std::string_view path) {
        return app.engine() && engine::EventSystem::ClickByPath(*app.engine(), path);
    });
    app.scenes().Add("UiDemo", [](engine::Scene& scene) { BuildUiDemo(scene.engine()); });

    // The local advertisement as --ads asks; the screens read it when they are built.
    const std::string ads = app.options().ads;
    app.AddStartupHook([ads](engine::Engine& engine) {
        auto& screens = engine.Module<Reachling::ScreensSettings>();
        // Any other value leaves both fields untouched. "slow" is "ready" with a delay: it sets
        // Ready here and then 3 seconds of loading below, while "ready" keeps the load time
        // already there.
        if (ads == "unavailable") {
            screens.adAvailability = engine::HouseAdAvailability::Unavailable;
        } else if (ads == "fail") {
            screens.adAvailability = engine::HouseAdAvailability::Fail;
        } else if (ads == "ready" || ads == "slow") {
            screens.adAvailability = engine::HouseAdAvailability::Ready;
        }
        if (ads == "slow") {
            screens.adLoadSeconds = 3;
        }
    });
    const std::string botAds = app.options().botAds;
    app.scenes().Add("ScreensDemo", [assets, botAds](engine::Scene& scene) {
        BuildScreensDemo(scene, assets, botAds);
    });
    const std::string demoLanguage = app.options().language;
    app.scenes().Add("SettingsDemo", [assets, demoLanguage](engine::Scene& scene) {
        BuildSettingsDemo(scene, assets, demoLanguage);
    });
}

}  // namespace app
