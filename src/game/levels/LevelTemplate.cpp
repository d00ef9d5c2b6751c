/*
 * Builds a level's object tree from its data each time the template is instantiated. The root gets
 * LevelPoints, the ground and the start marker first, then one target and its ground points for
 * each step, then the water. Links between targets come last, because they need every target to
 * exist. The builder only reads the level data, which all instances of a template share, while the
 * objects and markers are created anew for each one.
 */
#include "game/levels/LevelTemplate.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/LevelPoints.h"
#include "game/levels/Water.h"
#include "game/levels/WaterWave.h"
#include "game/targets/TargetSections.h"

namespace Reachling {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

Transform& Marker(engine::Engine& engine, std::string name, Transform& parent, Vector2 position) {
    Transform& marker = engine.CreateObject(std::move(name), &parent).transform();
    marker.SetLocalPosition(Vector3(position));
    return marker;
}

// Fills everything but the list of targets this one reveals, which MakeLevelTemplate adds once all
// targets exist. Target names count from 1, boss positions from 0.
TargetSections& AuthoredTarget(engine::Engine& engine, Transform& root, const StepData& step,
                               size_t index) {
    const TargetData& data = step.target;
    Transform& object = Marker(engine, "Target " + std::to_string(index + 1), root, data.position);
    TargetSections& target = object.gameObject().AddComponent<TargetSections>();
    target.size = data.size;
    target.moving = data.moving;
    if (data.moving) {
        target.movingTarget.speed = data.movingTarget.speed;
        target.movingTarget.delay = data.movingTarget.delay;
        target.movingTarget.ease = data.movingTarget.ease;
        // The destination hangs from the root, not from the target: as a child it would travel
        // along with the moving target and never be reached.
        target.movingTarget.targetDestination =
            &Marker(engine, object.gameObject().name() + " Destination", root,
                    data.movingTarget.destination);
    }
    target.specialTarget = data.specialTarget;
    // The list serves as an optional value: empty means no extra camera target, and only its first
    // entry is used.
    if (!data.additionalCameraTarget.empty()) {
        target.additionalCameraTarget =
            &Marker(engine, object.gameObject().name() + " Addtional Camera Target", root,
                    data.additionalCameraTarget.front());
    }
    target.isBossTarget = data.isBossTarget;
    for (size_t i = 0; i < data.bossTargetPoints.size(); ++i) {
        target.bossTargetPoints.emplace_back(&Marker(
            engine, "Boss Target Position " + std::to_string(i), root, data.bossTargetPoints[i]));
    }
    return target;
}

// Water is drawn over the ground it fills and under the targets and the character.
constexpr int kWaterOrder = 5;
const engine::Color kWaterColor{0.28f, 0.56f, 0.85f, 0.78f};
const engine::Color kWaterSurfaceColor{0.78f, 0.92f, 1.0f, 0.95f};

engine::Shape2D& UnitRectangle(engine::Engine& engine, const std::string& name, Transform& parent,
                               engine::Color color, int order) {
    GameObject& object = engine.CreateObject(name, &parent);
    auto& shape = object.AddComponent<engine::Shape2D>();
    // The top-left corner at the origin, so the scale sets the width and the depth.
    shape.SetVertices({{0, 0}, {1, 0}, {1, -1}, {0, -1}});
    shape.fillColor = color;
    shape.sortingOrder = order;
    return shape;
}

// The object sits at the pool's left end on the still surface, so all positions inside it run
// right from 0 and down from 0. A pool from 2 to 8 with surface 1 and depth 3 sits at (2, 1), 6
// wide and 3 high.
void AddWater(engine::Engine& engine, Transform& root, const WaterData& pool, size_t index) {
    GameObject& object = engine.CreateObject("Water " + std::to_string(index + 1), &root);
    object.transform().SetLocalPosition({pool.left, pool.surface, 0});
    Water& water = object.AddComponent<Water>();
    water.width = pool.right - pool.left;
    water.height = pool.depth;
    water.body =
        &UnitRectangle(engine, "Body", object.transform(), kWaterColor, kWaterOrder).transform();
    water.surface =
        &UnitRectangle(engine, "Surface", object.transform(), kWaterSurfaceColor, kWaterOrder + 1)
             .transform();
    water.waterHeight = 0.08f;
    // Called after the size, both rectangles and waterHeight are set, so that it works on finished
    // values. Further fields it should take into account belong above it.
    water.ApplySize();
    // The splash reaches a little above the still surface: a body lying flat at the brim
    // touches it.
    constexpr float kSplash = 0.3f;
    auto& trigger = object.AddComponent<engine::BoxCollider2D>();
    trigger.isTrigger = true;
    trigger.size = {water.width, pool.depth + kSplash};
    // The offset is the box's centre, chosen so that the bottom stays on the pool floor while the
    // top rises by the splash. With depth 3 the box is 3.3 high and centred at -1.35, reaching
    // from -3 to 0.3.
    trigger.offset = {water.width / 2, (kSplash - pool.depth) / 2};
    // A wave every two units, each starting a little after the one on its left.
    auto waves = static_cast<int>(water.width / 2);
    for (int i = 0; i < waves; ++i) {
        GameObject& wave =
            engine.CreateObject("Wave " + std::to_string(i + 1), &object.transform());
        wave.transform().SetLocalPosition({0.6f + 2.0f * static_cast<float>(i), -0.12f, 0});
        auto& sprite = wave.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = engine::Sprite::Solid({0.7f, 0.06f});
        sprite.color = kWaterSurfaceColor;
        sprite.sortingOrder = kWaterOrder + 1;
        WaterWave& motion = wave.AddComponent<WaterWave>();
        // The delays run 0, 0.4, 0.8 and 1.2, then start over with the fifth wave, so a long pool
        // does not keep its far waves waiting.
        motion.startingDelay = 0.4f * static_cast<float>(i % 4);
        // The second term is the room left to the right of this wave. In a pool 6 wide the third
        // wave has 6 - 1.4 - 4 = 0.6, so the cap of 0.5 applies.
        motion.moveDistance = std::min(0.5f, water.width - 1.4f - 2.0f * static_cast<float>(i));
    }
}

}  // namespace

engine::Template MakeLevelTemplate(std::string name, std::shared_ptr<const LevelData> level) {
    // Copied before the name is moved into the template, since the builder needs its own copy for
    // every root it creates. The builder also holds the level's shared pointer, which keeps the
    // data alive as long as the template.
    std::string rootName = name;
    return {std::move(name),
            [level, rootName](engine::Engine& engine, Transform* parent) -> GameObject& {
                GameObject& root = engine.CreateObject(rootName, parent);
                LevelPoints& points = root.AddComponent<LevelPoints>();
                points.enableCameraVerticalTracking = level->enableCameraVerticalTracking;
                points.levelTheme = level->levelTheme;

                GameObject& platform = engine.CreateObject("Platform(Clone)", &root.transform());
                platform.AddComponent<engine::Shape2D>().SetVertices(level->GroundPolygon());

                points.startPoint =
                    &Marker(engine, "Start Point", root.transform(), level->startPoint);
                // Holds the targets in step order, so an index from the level data finds its
                // target in the last pass.
                std::vector<TargetSections*> targets;
                for (size_t i = 0; i < level->steps.size(); ++i) {
                    const StepData& data = level->steps[i];
                    Levels step;
                    step.name = data.name.empty() ? "Step " + std::to_string(i + 1) : data.name;
                    TargetSections& target = AuthoredTarget(engine, root.transform(), data, i);
                    targets.push_back(&target);
                    step.targetPoint = &target.transform();
                    for (size_t j = 0; j < data.points.size(); ++j) {
                        // Ground points are children of the platform, which is never moved here,
                        // so they share the coordinates of the ground polygon.
                        step.points.emplace_back(&Marker(engine, "Point " + std::to_string(j + 1),
                                                         platform.transform(), data.points[j]));
                    }
                    points.levels.push_back(std::move(step));
                }
                for (size_t i = 0; i < level->water.size(); ++i) {
                    AddWater(engine, root.transform(), level->water[i], i);
                }
                // A second pass, because a step may reveal a target of a later step: if step 0
                // lists 2, it links to the third target, which did not exist while step 0 was
                // being built. The indexes count from 0 and are used as given, so the level data
                // must keep them below the number of steps.
                for (size_t i = 0; i < level->steps.size(); ++i) {
                    for (int revealed : level->steps[i].target.targets) {
                        targets[i]->targets.emplace_back(targets[static_cast<size_t>(revealed)]);
                    }
                }
                return root;
            }};
}

// A failed load adds nothing to the library. Unlike LoadLevelSet, this reads the file with
// LoadLevelData and passes no play limits.
engine::SettingsResult RegisterLevelFile(engine::TemplateLibrary& library, const std::string& name,
                                         const std::string& path) {
    auto level = std::make_shared<LevelData>();
    engine::SettingsResult result = LoadLevelData(path, *level);
    if (result) {
        library.Add(MakeLevelTemplate(name, level));
    }
    return result;
}

}  // namespace Reachling
