/*
 * Turns the box into one four-cornered piece by passing each local corner through the object's
 * matrix, so rotation and uneven scale end up in the points and need no separate handling.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider2D::BuildShape(const Transform& transform, ColliderShape2D& shape) const {
    Vector2 half = size * 0.5f;
    const Matrix& m = transform.localToWorld();
    Vector2 corners[4] = {
        m.MultiplyPoint(Vector3(offset + Vector2{-half.x, -half.y})).xy(),
        m.MultiplyPoint(Vector3(offset + Vector2{half.x, -half.y})).xy(),
        m.MultiplyPoint(Vector3(offset + Vector2{half.x, half.y})).xy(),
        m.MultiplyPoint(Vector3(offset + Vector2{-half.x, half.y})).xy(),
    };
    shape.AddPiece(corners, 4);
}

}  // namespace engine
