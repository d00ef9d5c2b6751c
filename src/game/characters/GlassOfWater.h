#pragma once

#include "game/character/Snake.h"
#include "game/characters/SkeletonPair.h"

namespace Reachling {

// A glass of water whose water sloshes while it rises.
class GlassOfWater : public Snake {
public:
    SkeletonPair pair;

    void OnExtend() override { pair.OnExtend(); }
    void OnDrop() override { pair.OnDrop(); }
};

}  // namespace Reachling
