#pragma once

#include <string>

#include "game/ui/UICharacterAnimator.h"

namespace Reachling::UI {

// The jetpack's figure: its flame roars while it stretches and idles when it rests.
class UICharacterJetpack : public UICharacterAnimator {
public:
    engine::Ref<engine::SkeletonGraphic> exhaust;
    std::string exhaustIdleAnimation;
    std::string exhaustStretchingAnimation;

    void AnimateSelection(float timeToStretch, float delay) override;
    void AnimateIdle() override;

private:
    void PlayExhaust(const std::string& name);
};

}  // namespace Reachling::UI
