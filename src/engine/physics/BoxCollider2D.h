#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on `offset` in the object's local space.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size = {1, 1};

protected:
    void BuildShape(const Transform& transform, ColliderShape2D& shape) const override;
};

}  // namespace engine
