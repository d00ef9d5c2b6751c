/*
 * Places the circle's centre by the full transform but sizes it from the scale alone.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void CircleCollider2D::BuildShape(const Transform& transform, ColliderShape2D& shape) const {
    Vector3 scale = transform.lossyScale();
    // Mirroring must not give a negative radius: scale (-2, 1) yields 2.
    float factor = std::max(std::fabs(scale.x), std::fabs(scale.y));
    shape.SetCircle(transform.TransformPoint(Vector3(offset)).xy(), radius * factor);
}

}  // namespace engine
