#pragma once

#include <array>

#include "engine/tween/TweenHandle.h"
#include "game/ui/UICharacterAnimator.h"

namespace Reachling::UI {

// The tree's figure: three branches grow from the bottom up, one after another, as it
// stretches, and wither from the top down, almost together, as it shrinks.
class UICharacterTree : public UICharacterAnimator {
public:
    bool stretching = false;
    engine::Ref<engine::SkeletonGraphic> branch1;
    engine::TweenHandle tBranch1;
    engine::Ref<engine::SkeletonGraphic> branch2;
    engine::TweenHandle tBranch2;
    engine::Ref<engine::SkeletonGraphic> branch3;
    engine::TweenHandle tBranch3;

    void AnimateSelection(float timeToStretch, float delay) override;
    void AnimateIdle() override;

private:
    // Replaces each branch's pending call by playing `animation` once after its delay.
    void ScheduleBranches(const char* animation, const std::array<float, 3>& delays);
};

}  // namespace Reachling::UI
