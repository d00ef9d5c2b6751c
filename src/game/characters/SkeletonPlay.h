#pragma once

#include <string_view>

#include "engine/anim/SkeletonAnimation.h"

namespace Reachling {

// Plays `name` on track 0 of `skeleton` from its start; a missing skeleton is skipped.
inline void PlayOnTrack0(engine::SkeletonAnimation* skeleton, std::string_view name,
                         bool loop = true) {
    if (skeleton && skeleton->hasSkeleton()) {
        skeleton->state().SetAnimation(0, name, loop);
    }
}

}  // namespace Reachling
