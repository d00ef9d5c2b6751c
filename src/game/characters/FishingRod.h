#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/character/Snake.h"
#include "game/characters/DropTweens.h"

namespace engine {
class SkeletonAnimation;
}

namespace Reachling {

// A fishing rod: its line is the body, the reel cranks and the worm wriggles while it rises.
class FishingRod : public Snake {
public:
    engine::Ref<engine::SkeletonAnimation> crank;
    engine::Ref<engine::SkeletonAnimation> worm;
    engine::Vector3 bodyOriginalLocalPos;
    engine::Vector3 tailOriginalLocalPos;

    void OnCreated() override;
    void OnExtend() override { StretchingAnimation(); }
    void OnDrop() override;
    void OnReset() override;
    void StretchingAnimation();
    void IdleAnimation();

    DropTweens dropTweens;
};

}  // namespace Reachling
