#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace Reachling {

// Reports every scene load to analytics while it is enabled.
class GameSceneStateChecker : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
};

}  // namespace Reachling
