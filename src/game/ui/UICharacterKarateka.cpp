/*
 * Moves `person` along with the base class's stretch and shrink, as a tween of its own.
 */
#include "game/ui/UICharacterKarateka.h"

#include "engine/ui/RectTransform.h"

namespace Reachling::UI {

void UICharacterKarateka::AnimateSelection(float timeToStretch, float delay) {
    if (!idle) {
        return;
    }
    StopTweens(person.Get());
    UICharacterAnimator::AnimateSelection(timeToStretch, delay);
    if (person) {
        // The base call left these arguments as they came, so 0 is turned into the authored values
        // here too; otherwise the person would jump ahead of the body.
        TweenRectY(*person, personStretchY, timeToStretch == 0 ? stretchTime : timeToStretch,
                   delay == 0 ? animationDelay : delay);
    }
}

void UICharacterKarateka::AnimateIdle() {
    if (idle) {
        return;
    }
    UICharacterAnimator::AnimateIdle();
    StopTweens(person.Get());
    if (person) {
        TweenRectY(*person, personIdleY, stretchTime, 0);
    }
}

}  // namespace Reachling::UI
