#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/core/Accessible.h"
#include "game/core/Enums.h"

namespace Reachling {

// One step of a level: the target to reach and the ground corners leading to it.
struct Levels {
    std::string name;
    engine::Ref<engine::Transform> targetPoint;
    std::vector<engine::Ref<engine::Transform>> points;
};

// The root of a level object: its steps in play order. The level created last registers
// itself, so LevelPoints::Instance() is always the current level.
class LevelPoints : public Accessible<LevelPoints> {
public:
    engine::TemplateRef platformPrefab;
    bool enableCameraVerticalTracking = false;
    LevelTheme levelTheme = LevelTheme::rock1;
    engine::Ref<engine::Transform> startPoint;
    std::vector<Levels> levels;

    // Adds a platform with its target as a new step (an authoring operation).
    void AddPlatform();
};

}  // namespace Reachling
