#pragma once

#include "game/ui/UICharacterAnimator.h"

namespace Reachling::UI {

// The fishing rod's figure: its worm wriggles once as the rod stretches.
class UICharacterFishingRod : public UICharacterAnimator {
public:
    engine::Ref<engine::SkeletonGraphic> worm;
    bool shouldAnimateWorm = true;

    // Without the worm the figure still stretches.
    void AnimateSelection(float timeToStretch, float delay) override;
    void AnimateIdle() override;
};

}  // namespace Reachling::UI
