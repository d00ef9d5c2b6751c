/*
 * Switches a skeleton between its rising and resting loops, remembering which one was asked for
 * last.
 */
#include "game/characters/SkeletonPair.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/characters/DropTweens.h"
#include "game/characters/SkeletonPlay.h"

namespace Reachling {

void SkeletonPair::OnExtend() {
    // Playing it again would restart the rising loop from its beginning.
    if (extendingAnimation) {
        return;
    }
    PlayOnTrack0(skeleton.Get(), extending);
    extendingAnimation = true;
}

void SkeletonPair::OnDrop() {
    PlayOnTrack0(skeleton.Get(), idle);
    extendingAnimation = false;
}

}  // namespace Reachling
