#pragma once

#include "game/character/Snake.h"
#include "game/characters/DropTweens.h"
#include "game/characters/TravellingFigure.h"

namespace Reachling {

// A weasel that stretches up on its hind legs and drops on all fours after the fall.
class Weasel : public Snake {
public:
    TravellingFigure figure;

    void OnCreated() override;
    void OnReset() override;
    void OnDrop() override;
    void OnMoveForwardStepComplete() override { figure.Travel(); }

    DropTweens dropTweens;
};

}  // namespace Reachling
