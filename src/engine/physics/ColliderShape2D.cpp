/*
 * Holds a collider's outline in world space and answers sweep, overlap and point tests by handing
 * its circle or its convex pieces to Geometry2D. The points of all pieces lie in one array, cut up
 * by a second array of end positions. The bounds match the outline only once Finish has run.
 */
#include "engine/physics/ColliderShape2D.h"

#include <algorithm>

namespace engine {

ConvexPolygon ColliderShape2D::piece(int index) const {
    // With ends {4, 7}, piece 1 starts at point 4 and has 3 points. The result borrows from
    // points_, so adding or clearing points invalidates it.
    uint32_t begin = index == 0 ? 0 : pieceEnds_[static_cast<size_t>(index) - 1];
    uint32_t end = pieceEnds_[static_cast<size_t>(index)];
    return {points_.data() + begin, static_cast<int>(end - begin)};
}

void ColliderShape2D::Clear() {
    kind_ = Kind::Empty;
    points_.clear();
    pieceEnds_.clear();
    center_ = {};
    radius_ = 0;
    bounds_ = {};
}

void ColliderShape2D::SetCircle(Vector2 center, float radius) {
    kind_ = Kind::Circle;
    center_ = center;
    radius_ = radius;
}

void ColliderShape2D::AddPiece(const Vector2* points, int count) {
    if (count <= 0) {
        return;
    }
    size_t begin = points_.size();
    points_.insert(points_.end(), points, points + count);
    // Twice the signed area, positive for counter-clockwise order: (0,0), (1,0), (1,1), (0,1)
    // gives 2.
    float twiceArea = 0;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        twiceArea += Vector2::Cross(points[j], points[i]);
    }
    // A mirrored transform turns the winding round; the contact tests want it counter-clockwise.
    if (twiceArea < 0) {
        // Reverses from begin only, so the pieces added earlier keep their order.
        std::reverse(points_.begin() + static_cast<std::ptrdiff_t>(begin), points_.end());
    }
    pieceEnds_.push_back(static_cast<uint32_t>(points_.size()));
    kind_ = Kind::Polygons;
}

void ColliderShape2D::Finish() {
    if (kind_ == Kind::Circle) {
        bounds_ = {center_.x - radius_, center_.y - radius_, radius_ * 2, radius_ * 2};
        return;
    }
    if (points_.empty()) {
        kind_ = Kind::Empty;
        bounds_ = {};
        return;
    }
    Vector2 lo = points_[0];
    Vector2 hi = points_[0];
    for (Vector2 p : points_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    bounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool ColliderShape2D::Sweep(ConvexPolygon moving, Vector2 direction, float distance,
                            SweepContact& contact) const {
    if (kind_ == Kind::Circle) {
        return Geometry2D::Sweep(moving, direction, distance, center_, radius_, contact);
    }
    bool found = false;
    SweepContact candidate;
    for (int i = 0; i < pieceCount(); ++i) {
        // A later piece replaces the contact only when strictly nearer, so the earlier piece wins
        // a tie. With no hit, the caller's contact is left untouched.
        if (Geometry2D::Sweep(moving, direction, distance, piece(i), candidate) &&
            (!found || candidate.distance < contact.distance)) {
            contact = candidate;
            found = true;
        }
    }
    return found;
}

bool ColliderShape2D::Overlaps(ConvexPolygon polygon) const {
    if (kind_ == Kind::Circle) {
        return Geometry2D::Overlap(polygon, center_, radius_);
    }
    for (int i = 0; i < pieceCount(); ++i) {
        if (Geometry2D::Overlap(polygon, piece(i))) {
            return true;
        }
    }
    return false;
}

bool ColliderShape2D::Overlaps(const ColliderShape2D& other) const {
    if (kind_ == Kind::Empty || other.kind_ == Kind::Empty) {
        return false;
    }
    if (kind_ == Kind::Circle && other.kind_ == Kind::Circle) {
        return Geometry2D::Overlap(center_, radius_, other.center_, other.radius_);
    }
    // At least one side is made of polygons here. The other may be either kind, as the overload
    // for a single polygon handles both.
    const ColliderShape2D& polygons = kind_ == Kind::Polygons ? *this : other;
    const ColliderShape2D& rest = kind_ == Kind::Polygons ? other : *this;
    for (int i = 0; i < polygons.pieceCount(); ++i) {
        if (rest.Overlaps(polygons.piece(i))) {
            return true;
        }
    }
    return false;
}

bool ColliderShape2D::Contains(Vector2 point) const {
    if (kind_ == Kind::Circle) {
        // Adds the tolerance the polygon tests use, and compares squares to avoid a root.
        float reach = radius_ + Geometry2D::kTouchTolerance;
        return (point - center_).LengthSquared() <= reach * reach;
    }
    for (int i = 0; i < pieceCount(); ++i) {
        if (Geometry2D::Contains(piece(i), point)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
