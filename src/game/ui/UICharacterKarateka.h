#pragma once

#include "game/ui/UICharacterAnimator.h"

namespace Reachling::UI {

// The karateka's figure: the little fighter rides up its stretching body.
class UICharacterKarateka : public UICharacterAnimator {
public:
    engine::Ref<engine::RectTransform> person;
    float personIdleY = 0;
    float personStretchY = 0;

    void AnimateSelection(float timeToStretch, float delay) override;
    void AnimateIdle() override;
};

}  // namespace Reachling::UI
