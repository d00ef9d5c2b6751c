/*
 * Arranges one still scene from the game's templates and can render it to a PNG without the game's
 * own scenes. The builder places backdrop, ground, character, target and flag from the showcase
 * settings, then adds the camera. The renderer creates its own engine, loads settings and
 * templates, calls the builder, runs some frames and saves the picture. Anyone calling the builder
 * directly must have registered the templates first, since it finds them by name.
 */
#include "game/setup/TemplateShowcase.h"

#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/shapes/Shape2D.h"
#include "game/character/Snake.h"
#include "game/character/SnakeRenderer.h"
#include "game/core/GameArt.h"
#include "game/levels/GroundTemplates.h"
#include "game/setup/GameSettings.h"
#include "game/setup/GameTemplates.h"
#include "game/targets/TargetSections.h"

namespace Reachling {

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

// Returns null after logging when the name is not registered, so one missing template leaves a gap
// in the picture and does not end the build.
GameObject* Place(Engine& engine, const char* name, Vector3 position) {
    const engine::Template* source = engine.Module<engine::TemplateLibrary>().Find(name);
    if (!source) {
        engine::Log::Error(std::string("Template showcase: no template '") + name + "'");
        return nullptr;
    }
    return engine::Instantiate(*source, position);
}

}  // namespace

engine::Camera& BuildTemplateShowcase(Engine& engine, const std::string& assetsDir,
                                      const Settings::TemplateShowcaseSettings& settings) {
    GameArt art(assetsDir);
    auto looks = art.LoadSettings<Settings::GroundTemplatesLook>("world/ground.json");

    Place(engine, TemplateNames::kBackdrop, {});
    Place(engine, TemplateNames::kGroundExtension, {0, settings.groundExtensionTop, 0});
    // The platform is not a template: its outline comes from the showcase settings, while the
    // sorting layer and texture come from the same ground look the templates use.
    GameObject& ground = engine.CreateObject("Platform(Clone)");
    auto& shape = ground.AddComponent<engine::Shape2D>();
    shape.SetVertices(settings.ground);
    shape.SetSortingLayerName(looks.ground.sortingLayer);
    TextureGround(engine, shape, art, looks.ground);

    // Placed at the plain start point for now, because the lift depends on the width of the
    // snake's renderer and that can be read only once the character exists.
    GameObject* character =
        Place(engine, TemplateNames::kDefaultSnake, Vector3(settings.startPoint));
    Snake* snake = character ? character->GetComponent<Snake>() : nullptr;
    // Points and targets are lifted as the level set-up lifts them, so the body rests on the
    // ground rather than in it.
    float lift = snake && snake->snakeRenderer ? snake->snakeRenderer->width * 0.5f - 0.025f : 0;
    Vector3 target{settings.targetPoint.x, settings.targetPoint.y, 0};
    if (GameObject* targetObject =
            Place(engine, settings.target.c_str(), {target.x, target.y + lift, -1})) {
        if (auto* sections = targetObject->GetComponent<TargetSections>()) {
            // The target was raised by the lift, so its sections are shifted down by the same
            // amount to make up for it.
            sections->OffsetLocalSections(-lift);
        }
    }
    // The flag stands at the plain target point, without the lift.
    Place(engine, TemplateNames::kFinishFlag, target);
    if (snake) {
        // The move comes before Init, so whatever Init takes from the position is already lifted:
        // a start height of 2 with a lift of 0.3 becomes 2.3.
        character->transform().SetPosition(
            {settings.startPoint.x, settings.startPoint.y + lift, 0});
        snake->Init();
        SnakeRenderer* renderer = snake->snakeRenderer.Get();
        // Head and eyes are raised after Init, relative to where they are then. Either may be
        // missing, so each is tested on its own.
        for (engine::Transform* part : {renderer ? renderer->head.Get() : nullptr,
                                        renderer ? renderer->eyes.Get() : nullptr}) {
            if (part) {
                part->SetLocalPosition(part->localPosition() + Vector3{0, settings.headRise, 0});
            }
        }
    }

    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition(
        {settings.cameraPosition.x, settings.cameraPosition.y, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = settings.cameraSize;
    return camera;
}

bool RenderTemplateShowcase(const std::string& assetsDir,
                            const Settings::TemplateShowcaseSettings& settings,
                            const std::string& pngPath) {
    engine::EngineConfig config;
    // The engine's screen gets the same size as the offscreen target below, so the layout and the
    // picture agree.
    config.screen.width = settings.width;
    config.screen.height = settings.height;
    Engine engine(config);
    // Settings load before the templates are registered, as the character templates are built from
    // them.
    engine.Module<GameSettings>().Load(assetsDir);
    RegisterGameTemplates(engine.Module<engine::TemplateLibrary>(), assetsDir);
    BuildTemplateShowcase(engine, assetsDir, settings);
    // Lets components run before the picture is taken; with 0 frames the scene is rendered without
    // a single tick.
    for (int i = 0; i < settings.warmUpFrames; ++i) {
        engine.Tick();
    }
    engine::OffscreenTarget target(settings.width, settings.height);
    // With no usable target the function fails here and no file is written; otherwise the result
    // is that of saving the PNG.
    if (!target.valid()) {
        return false;
    }
    target.Render(engine);
    return target.SavePng(pngPath);
}

}  // namespace Reachling
