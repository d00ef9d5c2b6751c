/*
 * Cuts the outline into triangles once, when it is set, so that each shape build only has to move
 * those triangles into the world and add them as separate pieces.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Transform.h"
#include "engine/shapes/Triangulator.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Triangulator::Reused().Triangulate(points_, triangles_);
}

void PolygonCollider2D::BuildShape(const Transform& transform, ColliderShape2D& shape) const {
    const Matrix& m = transform.localToWorld();
    // Every three entries index one triangle's corners in points_, so both vectors must change
    // together.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        Vector2 corners[3];
        for (size_t k = 0; k < 3; ++k) {
            corners[k] =
                m.MultiplyPoint(Vector3(offset + points_[static_cast<size_t>(triangles_[i + k])]))
                    .xy();
        }
        shape.AddPiece(corners, 3);
    }
}

}  // namespace engine
