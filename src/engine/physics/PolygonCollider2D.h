#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A polygon outline, shifted by `offset`, in the object's local space. It may be concave; it
// should not cross itself. Fewer than three points collide with nothing.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    // Replaces the outline (either winding).
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShape(const Transform& transform, ColliderShape2D& shape) const override;

private:
    std::vector<Vector2> points_;
    std::vector<int> triangles_;  // the outline cut into convex pieces, in local space
};

}  // namespace engine
