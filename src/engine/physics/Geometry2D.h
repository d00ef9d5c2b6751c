#pragma once

#include "engine/core/Math.h"

namespace engine {

// A convex polygon in world space, counter-clockwise, borrowed from whoever holds the points.
struct ConvexPolygon {
    const Vector2* points = nullptr;
    int count = 0;
};

// Where a moving shape first touches another.
struct SweepContact {
    float distance =
        0;  // travel along the direction until the first touch; 0 when touching at the start
    Vector2 point;   // on the surface of the shape that was hit
    Vector2 normal;  // that surface's outward normal at the point, unit length
};

// Contact tests between convex polygons and circles. Shapes within kTouchTolerance of each
// other count as touching, so a shape resting exactly on an edge is found despite rounding.
class Geometry2D {
public:
    static constexpr float kTouchTolerance = 1e-5f;

    // Moves `moving` from where it is along the unit vector `direction` by up to `distance`
    // and reports the first contact with `target`. Shapes that already touch report
    // distance 0 with the normal along which the target is least deep in the moving shape.
    static bool Sweep(ConvexPolygon moving, Vector2 direction, float distance, ConvexPolygon target,
                      SweepContact& contact);
    static bool Sweep(ConvexPolygon moving, Vector2 direction, float distance, Vector2 center,
                      float radius, SweepContact& contact);

    static bool Overlap(ConvexPolygon a, ConvexPolygon b);
    static bool Overlap(ConvexPolygon polygon, Vector2 center, float radius);
    static bool Overlap(Vector2 centerA, float radiusA, Vector2 centerB, float radiusB);
    // Inside or on the boundary.
    static bool Contains(ConvexPolygon polygon, Vector2 point);
    // The nearest point of the polygon's outline.
    static Vector2 ClosestPointOnOutline(ConvexPolygon polygon, Vector2 point);
};

}  // namespace engine
