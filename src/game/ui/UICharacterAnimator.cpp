/*
 * Moves a figure between its resting and its stretched pose. The `idle` flag is the state:
 * AnimateSelection and AnimateIdle return early when it already matches, otherwise flip it, stop
 * the tweens on body and top and start new ones. The end of the top's tween, or a delayed call
 * when there is no top, leads to MoveComplete. PlayOnFigure and IdleLoopsAfterMove are virtual, so
 * a subclass can change what plays without touching the moves.
 */
#include "game/ui/UICharacterAnimator.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Reachling::UI {

using engine::RectTransform;
using engine::TweenHandle;

void UICharacterAnimator::StopTweens(RectTransform* rect) {
    if (rect) {
        engine::Tweens().KillTweensOf(rect);
    }
}

TweenHandle UICharacterAnimator::After(float seconds, std::function<void()> call) {
    return engine::Tweens().DelayedCall(seconds, std::move(call), true).SetLink(this);
}

TweenHandle UICharacterAnimator::TweenRectY(RectTransform& rect, float y, float duration,
                                            float delay) {
    // The target x is the rect's own x at the time of the call, so only y changes.
    return engine::UiTweens::AnchorPos(rect, {rect.anchoredPosition().x, y}, duration)
        .SetDelay(delay)
        .SetUnscaledTime();
}

TweenHandle UICharacterAnimator::TweenRect(RectTransform& rect, float y, float height,
                                           float duration, float delay) {
    engine::UiTweens::SizeDelta(rect, {rect.sizeDelta().x, height}, duration)
        .SetDelay(delay)
        .SetUnscaledTime();
    // Only the position tween's handle goes back, so a callback chained on the result hangs on the
    // move, not on the height.
    return TweenRectY(rect, y, duration, delay);
}

void UICharacterAnimator::PlayOnFigure(std::string_view name, bool loop) {
    if (engine::SkeletonGraphic* figure = skeleton.Get(); figure && figure->hasSkeleton()) {
        figure->state().SetAnimation(0, name, loop);
    }
}

void UICharacterAnimator::AnimateSelection(float timeToStretch, float delay) {
    if (!idle) {
        return;
    }
    idle = false;
    StopTweens(body.Get());
    StopTweens(top.Get());
    if (timeToStretch == 0) {
        timeToStretch = stretchTime;
    }
    if (delay == 0) {
        delay = animationDelay;
    }
    if (body) {
        TweenRect(*body, bodyStretchY, bodyStretchHeight, timeToStretch, delay);
    }
    if (top) {
        // Body and top share one duration and delay, so the end of the top's tween stands for the
        // whole move.
        TweenRectY(*top, topStretchY, timeToStretch, delay).OnComplete([this] { MoveComplete(); });
    } else {
        After(timeToStretch + delay, [this] { MoveComplete(); });
    }
    // Starts at once: `delay` holds back the move, not this animation.
    if (playStretchingAnimation) {
        PlayOnFigure(stretchingAnimation, stretchShouldLoop);
    }
}

void UICharacterAnimator::AnimateIdle() {
    if (idle) {
        return;
    }
    idle = true;
    StopTweens(body.Get());
    StopTweens(top.Get());
    if (body) {
        TweenRect(*body, bodyIdleY, bodyIdleHeight, stretchTime, 0);
    }
    if (top) {
        TweenRectY(*top, topIdleY, stretchTime, 0).OnComplete([this] { MoveComplete(); });
    } else {
        After(stretchTime, [this] { MoveComplete(); });
    }
    if (playStretchingAnimation) {
        PlayOnFigure(stretchingAnimation, stretchShouldLoop);
    }
}

void UICharacterAnimator::MoveComplete() {
    if (playStretchingAnimation) {
        PlayOnFigure(idleAnimation, IdleLoopsAfterMove());
    }
}

}  // namespace Reachling::UI
