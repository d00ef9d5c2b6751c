/*
 * Appends one step for each call, and when the platform template does not resolve the step is
 * still added, with no target.
 */
#include "game/levels/LevelPoints.h"

#include "engine/core/Engine.h"

namespace Reachling {

void LevelPoints::AddPlatform() {
    const engine::Template* source = platformPrefab.Resolve();
    engine::GameObject* platform = source ? engine::Instantiate(*source, &transform()) : nullptr;
    Levels step;
    if (platform) {
        step.targetPoint = platform->transform().Find("Target");
    }
    levels.push_back(std::move(step));
}

}  // namespace Reachling
