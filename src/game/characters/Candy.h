#pragma once

#include "game/character/Snake.h"
#include "game/characters/DropTweens.h"
#include "game/characters/FallOver.h"

namespace Reachling {

// A wrapped sweet on a stick that tips over onto its side when let go.
class Candy : public Snake {
public:
    static constexpr FallOverPose kPose = {
        .turnDuration = 0.2f, .tailX = 0.75f, .bodyX = 1.2f, .moveDuration = 0.1f};

    void OnReset() override;
    void OnDrop() override;

    DropTweens dropTweens;
};

}  // namespace Reachling
