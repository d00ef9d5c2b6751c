#pragma once

#include "engine/core/Component.h"

namespace engine {

class Transform;

// Controls a whole branch of the user interface at once. Every enabled group on an object and
// its ancestors counts: their alphas multiply, and the branch is interactable or blocks
// touches only while all of them say so. A branch that does not block touches is invisible to
// the pointer, so touches reach whatever lies behind it.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // What the groups on `transform` and above it add up to.
    static float AlphaAt(const Transform& transform);
    static bool InteractableAt(const Transform& transform);
    static bool BlocksRaycastsAt(const Transform& transform);

    // Shows the branch at full alpha and interactive, or hides it at zero alpha and lets
    // touches through: the usual way screens and panels are opened and closed.
    void Show(bool show);
};

}  // namespace engine
