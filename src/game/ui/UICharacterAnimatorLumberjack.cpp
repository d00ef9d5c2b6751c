/*
 * Repeats whatever the base class plays on two further skeletons, testing each by itself so that a
 * missing one does not silence the other.
 */
#include "game/ui/UICharacterAnimatorLumberjack.h"

#include "engine/anim/SkeletonGraphic.h"

namespace Reachling::UI {

void UICharacterAnimatorLumberjack::PlayOnFigure(std::string_view name, bool loop) {
    UICharacterAnimator::PlayOnFigure(name, loop);
    for (engine::SkeletonGraphic* figure : {skeleton2.Get(), skeleton3.Get()}) {
        if (figure && figure->hasSkeleton()) {
            figure->state().SetAnimation(0, name, loop);
        }
    }
}

}  // namespace Reachling::UI
