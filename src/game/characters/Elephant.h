#pragma once

#include "game/character/Snake.h"
#include "game/characters/SkeletonPair.h"

namespace Reachling {

// An elephant whose trunk is the body: the figure steps forward once it travels on.
class Elephant : public Snake {
public:
    SkeletonPair pair;

    void OnReset() override;
    void OnExtend() override { pair.OnExtend(); }
    void OnDrop() override { pair.OnDrop(); }
    void OnMoveForwardStepComplete() override;

private:
    void PlaceFigure(float x);
};

}  // namespace Reachling
