#pragma once

#include "game/character/Snake.h"
#include "game/characters/SkeletonPair.h"
#include "game/characters/TravellingFigure.h"

namespace Reachling {

// A vacuum cleaner whose hose is the body; the cleaner rolls after the nozzle.
class Vacuum : public Snake {
public:
    SkeletonPair pair;
    TravellingFigure figure;

    void OnCreated() override;
    void OnReset() override { figure.Rest(); }
    void OnDrop() override { pair.OnDrop(); }
    void OnMoveForwardStepComplete() override { figure.Travel(); }
};

}  // namespace Reachling
