/*
 * Starts tweens that read a component's value through one lambda and write it back through
 * another, on the way to the given end value. The same pointer serves as the tween's target and as
 * what the lambdas capture, so the component must live as long as its tween; the target is what
 * ties the two together.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Writes the alpha channel alone, leaving red, green and blue to other code. ToColor writes alpha
// too, so the two overlap when run on one graphic.
TweenHandle UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tweens().To(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

TweenHandle UiTweens::ToColor(Graphic& graphic, Color color, float duration) {
    Graphic* g = &graphic;
    return Tweens().To(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, color, duration);
}

TweenHandle UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Tweens().To(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

TweenHandle UiTweens::FillAmount(Image& image, float amount, float duration) {
    Image* i = &image;
    return Tweens().To(
        i, [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, amount, duration);
}

TweenHandle UiTweens::AnchorPos(RectTransform& rect, Vector2 position, float duration) {
    RectTransform* r = &rect;
    // Position and size go through the transform's getter and setter, where the tweens above touch
    // public fields directly.
    return Tweens().To(
        r, [r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); },
        position, duration);
}

TweenHandle UiTweens::SizeDelta(RectTransform& rect, Vector2 size, float duration) {
    RectTransform* r = &rect;
    return Tweens().To(
        r, [r] { return r->sizeDelta(); }, [r](Vector2 s) { r->SetSizeDelta(s); }, size, duration);
}

}  // namespace engine
