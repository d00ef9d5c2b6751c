#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape2D.h"

namespace engine {

class Transform;

// Base of the 2D colliders. While active and enabled a collider is part of its engine's
// PhysicsWorld2D: box casts and overlap queries find it, and if it or the other collider is a
// trigger, the two report entering and leaving each other's space (TriggerListener2D). It lies
// on its object's engine layer and follows its transform: position, rotation about z, scale.
// There are no dynamics: colliders go where their transforms put them.
class Collider2D : public Component {
public:
    // Shifts the shape in the object's local space.
    Vector2 offset;
    bool isTrigger = false;

    int layer() const;
    // The shape in world space, as of now. The reference stays valid until the next call.
    const ColliderShape2D& worldShape() const;
    // The world box around the shape, as of now.
    Rect bounds() const { return worldShape().bounds(); }
    bool OverlapPoint(Vector2 point) const { return worldShape().Contains(point); }

    void OnEnable() final;
    void OnDisable() final;

protected:
    // Fills `shape` (already cleared) with the collider's shape in world space; Finish is
    // called afterwards.
    virtual void BuildShape(const Transform& transform, ColliderShape2D& shape) const = 0;

private:
    // Rebuilt at every use: the transform and the public fields may change at any time, and a
    // rebuild costs no more than checking them would.
    mutable ColliderShape2D shape_;
};

}  // namespace engine
