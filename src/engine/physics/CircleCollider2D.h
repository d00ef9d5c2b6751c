#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` round `offset` in the object's local space. The object's scale
// multiplies the radius by the larger of its x and y factors, so it stays a circle.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    void BuildShape(const Transform& transform, ColliderShape2D& shape) const override;
};

}  // namespace engine
