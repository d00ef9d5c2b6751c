#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/character/Snake.h"
#include "game/characters/DropTweens.h"

namespace engine {
class SkeletonAnimation;
}

namespace Reachling {

// A fire hydrant that tips over when let go; its hose end and base follow two points of the
// lying figure until the landing is judged.
class Hydrant : public Snake {
public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::Transform> bodyFollow;
    engine::Ref<engine::Transform> tailFollow;
    bool follow = false;

    void OnReset() override;
    void OnDrop() override;
    void OnExtend() override;
    void OnUpdate() override;
    void StopFollow() { follow = false; }

    void Start() override;
    void OnDestroy() override;

    DropTweens dropTweens;
};

}  // namespace Reachling
