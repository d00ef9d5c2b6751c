/*
 * Runs one endless cycle of linked tweens and delayed calls. Start hides the sprite when there is
 * a delay and schedules Play; Play starts the drift and the fade-in, whose completion calls Loop;
 * Loop fades out and schedules the next Play.
 */
#include "game/levels/WaterWave.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace Reachling {

namespace {

engine::TweenHandle FadeWave(engine::SpriteRenderer& sprite, float alpha, float duration) {
    return engine::Tweens().To(
        &sprite, [&sprite] { return sprite.alpha(); }, [&sprite](float a) { sprite.SetAlpha(a); },
        alpha, duration);
}

}  // namespace

void WaterWave::Start() {
    origPos = transform().localPosition();
    sprite2D = GetComponent<engine::SpriteRenderer>();
    if (startingDelay > 0 && sprite2D) {
        sprite2D->SetAlpha(0);
    }
    engine::Tweens()
        .DelayedCall(
            startingDelay, [this] { Play(); }, true)
        .SetLink(this);
}

// Without the return to origPos the relative move would start where the last one ended, and the
// wave would creep away.
void WaterWave::Play() {
    transform().SetLocalPosition(origPos);
    engine::TweenPosition(transform(), {moveDistance, 0, 0}, waveSpeed)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLink(this);
    if (engine::SpriteRenderer* sprite = sprite2D.Get()) {
        FadeWave(*sprite, 0.7f, waveSpeed / 2).SetLink(this).OnComplete([this] { Loop(); });
    }
}

// With a waveSpeed of 3.5 and no delay, this runs at 1.75 s, the wave is gone at 3.5 s and Play
// starts again at 5.25 s.
void WaterWave::Loop() {
    if (engine::SpriteRenderer* sprite = sprite2D.Get()) {
        FadeWave(*sprite, 0, waveSpeed / 2).SetLink(this);
    }
    engine::Tweens()
        .DelayedCall(
            startingDelay + waveSpeed, [this] { Play(); }, true)
        .SetLink(this);
}

}  // namespace Reachling
