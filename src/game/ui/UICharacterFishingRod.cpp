/*
 * Plays the worm's animations beside the base class's stretch and shrink, using the same two
 * animation names as the figure itself. The worm does not depend on `playStretchingAnimation`;
 * `shouldAnimateWorm` alone switches it.
 */
#include "game/ui/UICharacterFishingRod.h"

#include "engine/anim/SkeletonGraphic.h"

namespace Reachling::UI {

void UICharacterFishingRod::AnimateSelection(float timeToStretch, float delay) {
    if (!idle) {
        return;
    }
    if (timeToStretch == 0) {
        timeToStretch = stretchTime;
    }
    if (delay == 0) {
        delay = animationDelay;
    }
    if (engine::SkeletonGraphic* figure = worm.Get();
        shouldAnimateWorm && figure && figure->hasSkeleton()) {
        figure->state().SetAnimation(0, stretchingAnimation, false);
        // Queued behind the single stretching animation on the same track, so the worm goes over
        // to its idle loop without a callback.
        figure->state().AddAnimation(0, idleAnimation, true, 0);
    }
    UICharacterAnimator::AnimateSelection(timeToStretch, delay);
}

void UICharacterFishingRod::AnimateIdle() {
    if (idle) {
        return;
    }
    if (engine::SkeletonGraphic* figure = worm.Get();
        shouldAnimateWorm && figure && figure->hasSkeleton()) {
        figure->state().SetAnimation(0, idleAnimation, true);
    }
    UICharacterAnimator::AnimateIdle();
}

}  // namespace Reachling::UI
