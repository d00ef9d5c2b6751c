/*
 * Switches the looping exhaust animation together with the base class's stretch and shrink.
 */
#include "game/ui/UICharacterJetpack.h"

#include "engine/anim/SkeletonGraphic.h"

namespace Reachling::UI {

void UICharacterJetpack::PlayExhaust(const std::string& name) {
    if (engine::SkeletonGraphic* flame = exhaust.Get(); flame && flame->hasSkeleton()) {
        flame->state().SetAnimation(0, name, true);
    }
}

void UICharacterJetpack::AnimateSelection(float timeToStretch, float delay) {
    // The base has the same test, but without this one a repeated call would restart the exhaust
    // animation before the base could return.
    if (!idle) {
        return;
    }
    PlayExhaust(exhaustStretchingAnimation);
    UICharacterAnimator::AnimateSelection(timeToStretch, delay);
}

void UICharacterJetpack::AnimateIdle() {
    if (idle) {
        return;
    }
    UICharacterAnimator::AnimateIdle();
    PlayExhaust(exhaustIdleAnimation);
}

}  // namespace Reachling::UI
