#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Geometry2D.h"

namespace engine {

// A collider in world space: a circle, or a union of convex counter-clockwise pieces (one for
// a box, the triangles of a concave polygon). Its storage is kept when it is rebuilt, so a
// collider that moves every frame does not allocate.
class ColliderShape2D {
public:
    enum class Kind { Empty, Polygons, Circle };

    Kind kind() const { return kind_; }
    // The world box around the shape; zero-sized at the origin for an empty shape.
    const Rect& bounds() const { return bounds_; }
    int pieceCount() const { return static_cast<int>(pieceEnds_.size()); }
    ConvexPolygon piece(int index) const;
    Vector2 center() const { return center_; }
    float radius() const { return radius_; }

    // Rebuilding: start with Clear, then either SetCircle, or AddPiece for each convex piece
    // (in either winding), then Finish.
    void Clear();
    void SetCircle(Vector2 center, float radius);
    void AddPiece(const Vector2* points, int count);
    void Finish();

    // The first contact of the convex polygon `moving` travelling along the unit vector
    // `direction` by up to `distance` with any piece of this shape.
    bool Sweep(ConvexPolygon moving, Vector2 direction, float distance,
               SweepContact& contact) const;
    bool Overlaps(ConvexPolygon polygon) const;
    bool Overlaps(const ColliderShape2D& other) const;
    bool Contains(Vector2 point) const;

private:
    Kind kind_ = Kind::Empty;
    std::vector<Vector2> points_;
    std::vector<uint32_t> pieceEnds_;  // piece i runs from the previous end to pieceEnds_[i]
    Vector2 center_;
    float radius_ = 0;
    Rect bounds_;
};

}  // namespace engine
