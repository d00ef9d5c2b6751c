/*
 * Assembles the default character in code from a look record: first the root with its components,
 * then four child objects, then the collider and the face sprites. The renderer is filled in last,
 * because it needs references to the children and to the line renderer made before it. Problems
 * with names are logged rather than returned, so the caller gets a root object back even when a
 * template or layer name is unknown.
 */
#include "game/character/DefaultCharacterTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/LineRenderer.h"
#include "game/character/Snake.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/character/SnakeSegmentPool.h"
#include "game/character/SnakeSettings.h"
#include "game/core/GameArt.h"

namespace Reachling {

using engine::Engine;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

Transform& AddChild(Engine& engine, GameObject& root, const char* name, engine::Vector2 position) {
    GameObject& child = engine.CreateObject(name, &root.transform());
    child.transform().SetLocalPosition(Vector3(position));
    return child.transform();
}

}  // namespace

GameObject& BuildCharacterBody(Engine& engine, Transform* parent, const std::string& name,
                               GameArt& art, const Settings::DefaultCharacterLook& look,
                               const std::string& pointTemplate,
                               const Settings::SnakeSettings& settings,
                               const SnakeMaker& makeSnake) {
    GameObject& root = engine.CreateObject(name, parent);

    Snake& snake = makeSnake(root);
    snake.settings = &settings;
    root.AddComponent<SnakeMotor>();
    auto& renderer = root.AddComponent<SnakeRenderer>();
    root.AddComponent<SnakeController>();
    root.AddComponent<SnakeEvents>();
    auto& pool = root.AddComponent<SnakeSegmentPool>();
    pool.maxQuantity = look.segmentPoolSize;
    pool.snakePointPrefab = engine.Module<engine::TemplateLibrary>().Find(pointTemplate);
    // An unknown template name does not stop the build; the pool is left with an empty prefab and
    // the log names the character.
    if (!pool.snakePointPrefab) {
        engine::Log::Error("Character template " + name + ": no body point template '" +
                           pointTemplate + "'");
    }
    // Drawn only for the connector after a hit and for store previews.
    auto& line = root.AddComponent<engine::LineRenderer>();
    line.SetEnabled(false);

    Transform& head = AddChild(engine, root, "head", look.headPosition);
    // The eyes start where the head is but are its sibling, not its child. The motor copies the
    // head's position to them each frame and turns them separately, so the face can rotate without
    // turning the collider.
    Transform& eyes = AddChild(engine, root, "eyes", look.headPosition);
    Transform& body = AddChild(engine, root, "body", {});
    Transform& tail = AddChild(engine, root, "tail", look.tailPosition);

    int layer =
        engine.Module<engine::PhysicsWorld2D>().layerNames().NameToLayer(look.colliderLayer);
    // A negative result means the name is unknown. Layer 0 takes its place, so the collider still
    // gets a valid layer, though not the one the look asked for.
    if (layer < 0) {
        engine::Log::Error("Character template " + name + ": no physics layer named '" +
                           look.colliderLayer + "'");
        layer = 0;
    }
    head.gameObject().SetLayer(layer);
    head.gameObject().SetTag("Snake");
    head.gameObject().AddComponent<engine::BoxCollider2D>().size = look.colliderSize;

    for (const Settings::SpriteLook& part : look.face) {
        art.AddSprite(engine, eyes, part, look.faceSortingLayer);
    }

    renderer.width = look.width;
    renderer.bodyMaterial = art.Material(look.bodyMaterial);
    renderer.bodyTextureScale = look.bodyTextureScale;
    renderer.extraLine = look.extraLine;
    renderer.line2PointOffset = look.line2PointOffset;
    renderer.line2Color = look.line2Color;
    renderer.head = &head;
    renderer.eyes = &eyes;
    renderer.body = &body;
    renderer.tail = &tail;
    renderer.settings = &settings;
    renderer.lineRenderer = &line;
    return root;
}

// `name` is the name the template is found by; the objects it creates are all called "Snake
// Point".
engine::Template SnakePointTemplate(std::string name) {
    return {name, [](Engine& engine, Transform* parent) -> GameObject& {
                return engine.CreateObject("Snake Point", parent);
            }};
}

}  // namespace Reachling
