/*
 * Plays the high-score burst once on animation track 0 of a skeleton graphic, and clears that
 * track on Init.
 */
#include "game/progress/NewHighScoreEffectAnimator.h"

#include "engine/anim/SkeletonGraphic.h"

namespace Reachling::UI {

void NewHighScoreEffectAnimator::Init() {
    if (engine::SkeletonGraphic* graphic = highScoreEffect.Get();
        graphic && graphic->hasSkeleton()) {
        graphic->state().ClearTrack(0);
    }
}

void NewHighScoreEffectAnimator::Play() {
    engine::SkeletonGraphic* graphic = highScoreEffect.Get();
    if (!graphic) {
        return;
    }
    graphic->SetEnabled(true);
    // The graphic is enabled first; without a loaded skeleton there is no animation state to use.
    if (graphic->hasSkeleton()) {
        graphic->state().SetAnimation(0, highScore, false);
    }
}

}  // namespace Reachling::UI
