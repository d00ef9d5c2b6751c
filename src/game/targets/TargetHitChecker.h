#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"

namespace Reachling {

// One landing zone of a target: tells whether the fallen character lies over it.
class TargetHitChecker : public engine::Component {
public:
    // Engine layers on which the character's collider lies.
    engine::LayerMask snakeLayer;
    engine::Ref<engine::SpriteRenderer> sprite;

    // Sweeps a box as wide as the zone's sprite and 1 high, from the zone's centre straight
    // up by 1, for a collider on `snakeLayer`.
    bool CheckHit() const;

    void Awake() override;
};

}  // namespace Reachling
