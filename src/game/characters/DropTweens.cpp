/*
 * Starts eased tweens on a transform and stores their handles in a small ring, so that one End
 * call can kill them together. Turn and Move both pass through Keep, which also takes tweens the
 * caller built itself.
 */
#include "game/characters/DropTweens.h"

#include "engine/tween/TransformTweens.h"

namespace Reachling {

void DropTweens::Turn(engine::Transform* transform, float z, float duration, float delay,
                      engine::Ease ease) {
    if (!transform) {
        return;
    }
    Keep(engine::TweenRotation(*transform, {0, 0, z}, duration).SetDelay(delay).SetEase(ease));
}

void DropTweens::Move(engine::Transform* transform, engine::Vector2 to, float duration, float delay,
                      engine::Ease ease) {
    if (!transform) {
        return;
    }
    Keep(engine::TweenLocalPosition(*transform, engine::Vector3(to), duration)
             .SetDelay(delay)
             .SetEase(ease));
}

void DropTweens::End() {
    for (engine::TweenHandle& handle : handles_) {
        handle.Kill();
        handle = {};
    }
    next_ = 0;
}

int DropTweens::running() const {
    int count = 0;
    for (const engine::TweenHandle& handle : handles_) {
        count += handle.IsActive() ? 1 : 0;
    }
    return count;
}

engine::TweenHandle DropTweens::Keep(engine::TweenHandle handle) {
    // The index wraps: with four slots, the fifth tween since End takes slot 0, and End can no
    // longer reach the handle it replaces.
    handles_[next_ % handles_.size()] = handle;
    ++next_;
    return handle;
}

}  // namespace Reachling
