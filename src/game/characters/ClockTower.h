#pragma once

#include "game/character/Snake.h"
#include "game/characters/SkeletonPair.h"

namespace Reachling {

// A clock tower whose hands spin while it rises.
class ClockTower : public Snake {
public:
    SkeletonPair pair;

    void OnExtend() override { pair.OnExtend(); }
    void OnDrop() override { pair.OnDrop(); }
};

}  // namespace Reachling
