/*
 * Adds a second body and top to the base class's stretch and shrink, with targets of their own but
 * the same timing.
 */
#include "game/ui/UICharacterAnimatorPrisoner.h"

#include "engine/ui/RectTransform.h"

namespace Reachling::UI {

void UICharacterAnimatorPrisoner::AnimateSelection(float timeToStretch, float delay) {
    // Tested before the base call, which flips `idle`; afterwards a new move would look like a
    // repeated one.
    if (!idle) {
        return;
    }
    UICharacterAnimator::AnimateSelection(timeToStretch, delay);
    // The base replaces a 0 only in its own copies of the arguments, so it is resolved again here:
    // 0 with a `stretchTime` of 0.5 gives 0.5 for both bodies.
    float duration = timeToStretch == 0 ? stretchTime : timeToStretch;
    float wait = delay == 0 ? animationDelay : delay;
    StopTweens(body2.Get());
    if (top) {
        StopTweens(top2.Get());
    }
    if (body2) {
        TweenRect(*body2, body2StretchY, body2StretchHeight, duration, wait);
    }
    if (top2) {
        TweenRectY(*top2, top2StretchY, duration, wait).OnComplete([this] { MoveComplete(); });
    }
}

void UICharacterAnimatorPrisoner::AnimateIdle() {
    if (idle) {
        return;
    }
    UICharacterAnimator::AnimateIdle();
    StopTweens(body2.Get());
    if (top) {
        StopTweens(top2.Get());
    }
    if (body2) {
        TweenRect(*body2, body2IdleY, body2IdleHeight, stretchTime, 0);
    }
    if (top2) {
        TweenRectY(*top2, top2IdleY, stretchTime, 0).OnComplete([this] { MoveComplete(); });
    }
}

}  // namespace Reachling::UI
