#pragma once

#include "game/ui/UICharacterAnimator.h"

namespace Reachling::UI {

// The prisoner's figure: a second body and head stretch beside the first.
class UICharacterAnimatorPrisoner : public UICharacterAnimator {
public:
    engine::Ref<engine::RectTransform> body2;
    engine::Ref<engine::RectTransform> top2;
    float top2StretchY = 0;
    float top2IdleY = 0;
    float body2StretchY = 0;
    float body2IdleY = 0;
    float body2StretchHeight = 0;
    float body2IdleHeight = 0;

    void AnimateSelection(float timeToStretch, float delay) override;
    void AnimateIdle() override;
};

}  // namespace Reachling::UI
