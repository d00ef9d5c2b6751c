#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of user-interface values on the running engine's TweenManager. Each tween's target is
// the component it animates, so it ends when the component is destroyed, and
// Tweens().KillTweensOf(&component) or IsTweening(&component) find it.
class UiTweens {
public:
    // The alpha or the whole colour of an image, raw image or text.
    static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
    static TweenHandle ToColor(Graphic& graphic, Color color, float duration);
    static TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
    static TweenHandle FillAmount(Image& image, float amount, float duration);
    static TweenHandle AnchorPos(RectTransform& rect, Vector2 position, float duration);
    static TweenHandle SizeDelta(RectTransform& rect, Vector2 size, float duration);
};

}  // namespace engine
