#pragma once

#include "game/character/Snake.h"
#include "game/characters/DropTweens.h"
#include "game/characters/FallOver.h"

namespace Reachling {

// A pencil that grows from its sharpened tip and falls flat when let go.
class Pencil : public Snake {
public:
    static constexpr FallOverPose kPose = {
        .turnDuration = 0.1f, .tailX = 0.476f, .bodyX = 0.689f, .moveDuration = 0.1f};

    void OnReset() override;
    void OnDrop() override;

    DropTweens dropTweens;
};

}  // namespace Reachling
