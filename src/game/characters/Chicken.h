#pragma once

#include "engine/core/Template.h"
#include "game/character/Snake.h"
#include "game/characters/SkeletonPair.h"

namespace Reachling {

// A chicken: feathers fly where it lands, and on every rated landing its body and face fade
// away while it travels on.
class Chicken : public Snake {
public:
    SkeletonPair pair;
    // A template object carrying a ChickenFeather.
    const engine::Template* chickenFeatherPrefab = nullptr;
    float featherEffectXOffset = 0.5f;

    // How long a feather effect stays.
    static constexpr float kFeatherLifetime = 4;

    void OnExtend() override { pair.OnExtend(); }
    void OnReset() override;
    void OnGroundHit() override;
    void OnDrop() override { pair.OnDrop(); }
    void OnTargetHit();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Reachling
