#pragma once

#include "game/character/Snake.h"
#include "game/characters/SkeletonPair.h"

namespace Reachling {

// A radio that plays while it rises.
class Radio : public Snake {
public:
    SkeletonPair pair;

    void OnExtend() override { pair.OnExtend(); }
    void OnDrop() override { pair.OnDrop(); }
};

}  // namespace Reachling
