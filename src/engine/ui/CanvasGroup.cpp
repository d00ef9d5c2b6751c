/*
 * Works out the combined effect of the enabled canvas groups on an object and its ancestors by
 * walking the parent links from the object to the root. Alpha needs the whole walk, since two
 * nested groups at 0.5 give 0.25, while the flag queries can stop early.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Calls `visit` with every enabled group from `transform` up to the root; stops when it
// returns false.
template <class F>
void ForEachGroup(const Transform& transform, F visit) {
    for (const Transform* t = &transform; t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            const CanvasGroup* group = ComponentCast<CanvasGroup>(component.get());
            if (group && group->enabled() && !visit(*group)) {
                return;
            }
        }
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const Transform& transform) {
    float alpha = 1;
    ForEachGroup(transform, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const Transform& transform) {
    bool result = true;
    // The assignment is also the visitor's return value, so the first group that says false ends
    // the walk with `result` false; without an enabled group it stays true.
    ForEachGroup(transform, [&](const CanvasGroup& g) { return result = g.interactable; });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform& transform) {
    bool result = true;
    ForEachGroup(transform, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
    return result;
}

void CanvasGroup::Show(bool show) {
    alpha = show ? 1.0f : 0.0f;
    interactable = show;
    blocksRaycasts = show;
}

}  // namespace engine
