#pragma once

namespace engine {

class Collider2D;

// Implemented by components that want to know when a collider on their object starts or
// stops touching another collider, one of the two being a trigger. Derive from Component and
// from this. Calls come once per frame from the physics world, after the updates, to active
// and enabled components only.
class TriggerListener2D {
public:
    virtual ~TriggerListener2D() = default;
    // `other` is the collider on the other object; it lives at least until the call returns.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // Also called when one of the two is disabled or its object deactivated; not when either
    // has been destroyed.
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine
