#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class RectTransform;
class SkeletonGraphic;
}  // namespace engine

namespace Reachling::UI {

// A character's small figure in the store: it rests short, stretches up (its body grows taller
// and its head rises) when its item becomes the current one, and shrinks back when the item is
// left. Repeated calls in the state the figure is already in change nothing, so the carousel may
// call them at every scroll step. Tweens and delayed calls run in real time.
class UICharacterAnimator : public engine::Component {
public:
    engine::Ref<engine::SkeletonGraphic> skeleton;
    engine::Ref<engine::RectTransform> top;
    engine::Ref<engine::RectTransform> body;
    std::string idleAnimation;
    std::string stretchingAnimation;
    bool playStretchingAnimation = false;
    bool idleShouldLoop = true;
    bool stretchShouldLoop = true;
    float stretchTime = 0.5f;
    float animationDelay = 0;
    float topStretchY = 0;
    float topIdleY = 0;
    float bodyStretchY = 0;
    float bodyIdleY = 0;
    float bodyStretchHeight = 0;
    float bodyIdleHeight = 0;
    bool idle = true;

    // Stretches the figure; 0 for either means the authored stretch time or delay. Nothing
    // unless it rests.
    virtual void AnimateSelection(float timeToStretch, float delay);
    // Shrinks it back from wherever it is. Nothing if it rests already.
    virtual void AnimateIdle();
    // A stretch or a shrink has ended: the figure plays its idle animation.
    void MoveComplete();

protected:
    // Plays `name` on the figure's skeletons.
    virtual void PlayOnFigure(std::string_view name, bool loop);
    // Whether the idle animation after a move loops.
    virtual bool IdleLoopsAfterMove() const { return idleShouldLoop; }
    // Moves `rect` to the anchored y `y` and, when `height` is given, to that height.
    engine::TweenHandle TweenRect(engine::RectTransform& rect, float y, float height,
                                  float duration, float delay);
    engine::TweenHandle TweenRectY(engine::RectTransform& rect, float y, float duration,
                                   float delay);
    static void StopTweens(engine::RectTransform* rect);
    // `call` after `seconds` of real time, ended with this component.
    engine::TweenHandle After(float seconds, std::function<void()> call);
};

}  // namespace Reachling::UI
