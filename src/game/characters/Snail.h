#pragma once

#include "game/character/Snake.h"
#include "game/characters/DropTweens.h"

namespace Reachling {

// A snail whose neck is the body: the shell rolls onto its side after the fall.
class Snail : public Snake {
public:
    void OnReset() override;
    void OnDrop() override;
    void Start() override;

    DropTweens dropTweens;
};

}  // namespace Reachling
