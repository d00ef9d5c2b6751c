/*
 * Plays a one-shot animation on three branches, each after its own delay, beside the base class's
 * stretch and shrink.
 */
#include "game/ui/UICharacterTree.h"

#include "engine/anim/SkeletonGraphic.h"

namespace Reachling::UI {

// `animation` is kept as a bare pointer until the delayed calls run, so it must outlive them; the
// string literals passed below do.
void UICharacterTree::ScheduleBranches(const char* animation, const std::array<float, 3>& delays) {
    const std::array<engine::Ref<engine::SkeletonGraphic>*, 3> branches = {&branch1, &branch2,
                                                                           &branch3};
    const std::array<engine::TweenHandle*, 3> pending = {&tBranch1, &tBranch2, &tBranch3};
    for (size_t k = 0; k < branches.size(); ++k) {
        if (pending[k]->IsPlaying() || pending[k]->IsActive()) {
            // A call left over from the other direction would play too late: leave the tree 0.2
            // seconds into a stretch and the third branch shrinks at 0.22, but its old "Grow"
            // would still come at 0.3.
            pending[k]->Kill();
        }
        // Copied into the callback, which runs after this loop's variables are gone.
        engine::Ref<engine::SkeletonGraphic> branch = *branches[k];
        *pending[k] = After(delays[k], [branch, animation] {
            if (engine::SkeletonGraphic* figure = branch.Get(); figure && figure->hasSkeleton()) {
                figure->state().SetAnimation(0, animation, false);
            }
        });
    }
}

void UICharacterTree::AnimateSelection(float timeToStretch, float delay) {
    if (!idle) {
        return;
    }
    stretching = true;
    ScheduleBranches("Grow", {0.1f, 0.2f, 0.3f});
    UICharacterAnimator::AnimateSelection(timeToStretch, delay);
}

void UICharacterTree::AnimateIdle() {
    if (idle) {
        return;
    }
    UICharacterAnimator::AnimateIdle();
    stretching = false;
    ScheduleBranches("Shrink", {0.1f, 0.05f, 0.02f});
}

}  // namespace Reachling::UI
