#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Reachling {

// The tweens a behaviour starts when its character is dropped. Its reset ends them before it
// puts its pieces back, so a tween still running from a quick miss cannot turn or move a piece
// again once the next attempt has begun.
class DropTweens {
public:
    // Turns `transform` to (0, 0, `z`) degrees over `duration` s after `delay`.
    void Turn(engine::Transform* transform, float z, float duration, float delay = 0,
              engine::Ease ease = engine::kDefaultEase);
    // Moves `transform`'s local position to (x, y, 0) over `duration` s after `delay`.
    void Move(engine::Transform* transform, engine::Vector2 to, float duration, float delay = 0,
              engine::Ease ease = engine::kDefaultEase);
    // Keeps a tween the behaviour started itself; returns it.
    engine::TweenHandle Keep(engine::TweenHandle handle);
    // Ends every tween started here that is still waiting or playing, without completing it.
    void End();
    // How many are still waiting or playing.
    int running() const;

private:
    // A drop starts three at most; the oldest slot is reused beyond that.
    std::array<engine::TweenHandle, 4> handles_;
    size_t next_ = 0;
};

}  // namespace Reachling
