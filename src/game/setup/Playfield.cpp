/*
 * Builds what every level-playing scene needs: settings, templates, camera, managers, finish flag
 * and screens. Loading comes first, then the objects are created and wired by hand, with each
 * manager given pointers into the engine's settings modules or to components made earlier. The
 * returned record collects pointers to the main parts so that a caller can add to the scene. A
 * file that fails to load or a missing flag template does not stop the build.
 */
#include "game/setup/Playfield.h"

#include "engine/camera/CameraRig2D.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Template.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "game/character/Snake.h"
#include "game/character/SnakeGlowTemplate.h"
#include "game/character/SnakeManager.h"
#include "game/core/GameStateManager.h"
#include "game/levels/BackgroundSetter.h"
#include "game/levels/CameraController.h"
#include "game/levels/FinishFlag.h"
#include "game/levels/GroundExtension.h"
#include "game/levels/LevelDifficultyManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Parallaxing.h"
#include "game/progress/ScreensSettings.h"
#include "game/setup/GameSettings.h"
#include "game/setup/GameTemplates.h"
#include "game/targets/ScoreManager.h"

namespace Reachling {

Playfield BuildPlayfield(engine::Scene& scene, const std::string& assetsDir) {
    engine::Engine& engine = scene.engine();
    auto& library = engine.Module<engine::TemplateLibrary>();
    auto& settings = engine.Module<GameSettings>();
    // The result is not used: a record whose file failed keeps its defaults and the build carries
    // on. It has to precede the template registration, which hands the snake settings to the
    // characters.
    settings.Load(assetsDir);
    RegisterGameTemplates(library, assetsDir);

    Playfield field;
    engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 11.5f;
    cameraObject.AddComponent<engine::CameraRig2D>();
    // The camera carries a bloom and the scene a glow trail; the game keeps both off.
    auto& bloom = cameraObject.AddComponent<engine::BloomEffect>();
    // The settings result tests false on failure; the error is logged and the camera keeps its
    // bloom component.
    if (engine::SettingsResult look =
            engine::LoadSettings(assetsDir + "/world/camera_bloom.json", bloom.settings);
        !look) {
        engine::Log::Error(look.error);
    }
    auto& parallax = cameraObject.AddComponent<Parallaxing>();
    // These two values are copied, unlike the settings pointers given to the managers, so a later
    // change to the parallax record does not reach this component.
    parallax.smoothing = settings.parallax.smoothing;
    parallax.zPosition = settings.parallax.zPosition;
    field.camera = &cameraObject.AddComponent<CameraController>();
    if (engine::SettingsResult glow = BuildSnakeGlow(engine, assetsDir); !glow) {
        engine::Log::Error(glow.error);
    }

    engine.CreateObject("GameStateManager").AddComponent<GameStateManager>();
    field.score = &engine.CreateObject("ScoreManager").AddComponent<UI::ScoreManager>();
    field.score->settings = &settings.scoring;
    auto& snakes = engine.CreateObject("SnakeManager").AddComponent<SnakeManager>();
    snakes.settings = &settings.snake;
    // The default character is referred to by template name, which must match the name it was
    // registered under.
    snakes.defaultSnake.name = TemplateNames::kDefaultSnake;

    engine::GameObject& levelObject = engine.CreateObject("LevelManager");
    auto& difficulty = levelObject.AddComponent<LevelDifficultyManager>();
    difficulty.settings = &settings.levels;
    auto& levels = levelObject.AddComponent<LevelManager>();
    field.levels = &levels;
    levels.settings = &settings.levels;
    levels.levelGroup = &settings.levelGroup;
    levels.backgroundSetter = &levelObject.AddComponent<BackgroundSetter>();
    levels.backgroundSetter->levelGroup = &settings.levelGroup;
    // Uses the controller stored in the playfield above, so the camera has to be built before the
    // level manager is wired.
    levels.camController = field.camera;
    levels.groundExtensionPrefab.name = TemplateNames::kGroundExtension;
    levels.groundExtension =
        &engine.CreateObject("Ground Extension").AddComponent<GroundExtension>();
    // Without a registered flag template no flag is created and the level manager's reference
    // stays as it was.
    if (const engine::Template* flag = library.Find(TemplateNames::kFinishFlag)) {
        levels.flag = engine::Instantiate(*flag)->GetComponent<FinishFlag>();
    }
    auto& screens = engine.Module<ScreensSettings>();
    // The screens' settings live in a module of their own, which GameSettings does not load, and
    // must be read before the screens are built from them.
    screens.Load(assetsDir);
    // Receives pointers to the module's records, not copies of them.
    field.screens =
        BuildGameScreens(engine, {&screens.ui, &screens.crystals, &screens.ads, assetsDir});
    return field;
}

}  // namespace Reachling
