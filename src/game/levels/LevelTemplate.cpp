#include "game/levels/LevelTemplate.h"

#include "engine/core/Engine.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/LevelPoints.h"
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
        target.movingTarget.targetDestination =
            &Marker(engine, object.gameObject().name() + " Destination", root,
                    data.movingTarget.destination);
    }
    target.specialTarget = data.specialTarget;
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

}  // namespace

engine::Template MakeLevelTemplate(std::string name, std::shared_ptr<const LevelData> level) {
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
                std::vector<TargetSections*> targets;
                for (size_t i = 0; i < level->steps.size(); ++i) {
                    const StepData& data = level->steps[i];
                    Levels step;
                    step.name = data.name.empty() ? "Step " + std::to_string(i + 1) : data.name;
                    TargetSections& target = AuthoredTarget(engine, root.transform(), data, i);
                    targets.push_back(&target);
                    step.targetPoint = &target.transform();
                    for (size_t j = 0; j < data.points.size(); ++j) {
                        step.points.emplace_back(&Marker(engine, "Point " + std::to_string(j + 1),
                                                         platform.transform(), data.points[j]));
                    }
                    points.levels.push_back(std::move(step));
                }
                for (size_t i = 0; i < level->steps.size(); ++i) {
                    for (int revealed : level->steps[i].target.targets) {
                        targets[i]->targets.emplace_back(targets[static_cast<size_t>(revealed)]);
                    }
                }
                return root;
            }};
}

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
