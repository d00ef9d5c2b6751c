#include "game/characters/SkeletonPair.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/characters/DropTweens.h"

namespace Reachling {

void SkeletonPair::OnExtend() {
    if (extendingAnimation) {
        return;
    }
    PlayLooping(skeleton.Get(), extending);
    extendingAnimation = true;
}

void SkeletonPair::OnDrop() {
    PlayLooping(skeleton.Get(), idle);
    extendingAnimation = false;
}

}  // namespace Reachling
