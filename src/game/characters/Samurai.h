#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/character/Snake.h"
#include "game/characters/DropTweens.h"
#include "game/characters/SkeletonPair.h"

namespace Reachling {

// A samurai whose sword arm swings up when it is let go.
class Samurai : public Snake {
public:
    SkeletonPair pair;
    engine::Ref<engine::Transform> armPivot;
    // The arm's angle in degrees after a drop.
    float armRotation = -68;

    // The arm's angle at rest.
    static constexpr float kArmRest = -90;

    void OnReset() override;
    void OnExtend() override { pair.OnExtend(); }
    void OnDrop() override;

    DropTweens dropTweens;
};

}  // namespace Reachling
