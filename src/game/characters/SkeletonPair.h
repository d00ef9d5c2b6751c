#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

namespace Reachling {

// The resting and rising animations most figures have: the rising one starts once per attempt,
// on the first extend; the drop goes back to resting, which then plays on through the fall,
// the travel and the next attempt until the next extend.
struct SkeletonPair {
    std::string idle = "Idle";
    std::string extending = "Stretching";
    engine::Ref<engine::SkeletonAnimation> skeleton;
    bool extendingAnimation = false;

    void OnExtend();
    void OnDrop();
};

}  // namespace Reachling
