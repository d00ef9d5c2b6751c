#pragma once

#include "game/characters/DropTweens.h"

namespace Reachling {

class SnakeRenderer;

// How a fall-over character lies down when let go: its moving piece turns to lie along the
// fallen body and its tail and base slide after it, level with the piece.
struct FallOverPose {
    float turnDuration = 0.1f;
    float tailX = 0.5f;
    float bodyX = 0.8f;
    float moveDuration = 0.1f;
};

// Starts the pose's tweens on `renderer`'s pieces, kept in `tweens`.
void FallOver(DropTweens& tweens, const SnakeRenderer& renderer, const FallOverPose& pose);
// Sets the moving piece's rotation to none.
void StandUp(const SnakeRenderer* renderer);

}  // namespace Reachling
