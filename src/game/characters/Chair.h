#pragma once

#include "game/character/Snake.h"
#include "game/characters/DropTweens.h"
#include "game/characters/FallOver.h"

namespace Reachling {

// A chair whose back stretches up; it tips over backwards when let go.
class Chair : public Snake {
public:
    static constexpr FallOverPose kPose = {
        .turnDuration = 0.1f, .tailX = 0.5f, .bodyX = 0.8f, .moveDuration = 0.1f};

    void OnReset() override;
    void OnDrop() override;

    DropTweens dropTweens;
};

}  // namespace Reachling
