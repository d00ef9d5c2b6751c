/*
 * Plays the intro on a skeleton's track and queues the idle and outro behind it, doing nothing
 * while there is no skeleton.
 */
#include "game/progress/ContinueUIWellPlayedAnimation.h"

#include "engine/anim/SkeletonGraphic.h"

namespace Reachling::UI {

void ContinueUIWellPlayedAnimation::Play() {
    engine::SkeletonGraphic* graphic = wellPlayed.Get();
    if (!graphic || !graphic->hasSkeleton()) {
        return;
    }
    graphic->state().SetAnimation(0, intro, false);
    graphic->state().AddAnimation(0, idle, false, 0);
    graphic->state().AddAnimation(0, outro, false, 1);
}

}  // namespace Reachling::UI
