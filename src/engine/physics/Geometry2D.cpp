#include "engine/physics/Geometry2D.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kTol = Geometry2D::kTouchTolerance;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Interval {
    float min;
    float max;
};

Interval Project(ConvexPolygon polygon, Vector2 axis) {
    Interval result{kInfinity, -kInfinity};
    for (int i = 0; i < polygon.count; ++i) {
        float d = Vector2::Dot(polygon.points[i], axis);
        result.min = std::min(result.min, d);
        result.max = std::max(result.max, d);
    }
    return result;
}

Vector2 Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}

Vector2 Centroid(ConvexPolygon polygon) {
    Vector2 sum;
    for (int i = 0; i < polygon.count; ++i) {
        sum += polygon.points[i];
    }
    return polygon.count ? sum / static_cast<float>(polygon.count) : sum;
}

// The range along `tangent` of the polygon's points that lie within the tolerance of the
// polygon's extreme along `normal` (its nearest side or corner in that direction).
Interval SupportSpan(ConvexPolygon polygon, Vector2 normal, Vector2 tangent, Vector2 shift,
                     bool highest) {
    float extreme = highest ? -kInfinity : kInfinity;
    for (int i = 0; i < polygon.count; ++i) {
        float d = Vector2::Dot(polygon.points[i] + shift, normal);
        extreme = highest ? std::max(extreme, d) : std::min(extreme, d);
    }
    Interval span{kInfinity, -kInfinity};
    for (int i = 0; i < polygon.count; ++i) {
        Vector2 p = polygon.points[i] + shift;
        if (std::fabs(Vector2::Dot(p, normal) - extreme) <= 1e-4f * (1 + std::fabs(extreme))) {
            float t = Vector2::Dot(p, tangent);
            span.min = std::min(span.min, t);
            span.max = std::max(span.max, t);
        }
    }
    return span;
}

// The middle of where the two polygons meet, on the target's surface: the overlap of their
// facing sides along the contact line, or the middle between them when they meet at a corner.
Vector2 ContactPoint(ConvexPolygon moving, Vector2 shift, ConvexPolygon target, Vector2 normal) {
    Vector2 tangent = Perpendicular(normal);
    Interval onTarget = SupportSpan(target, normal, tangent, {}, true);
    Interval onMoving = SupportSpan(moving, normal, tangent, shift, false);
    float lo = std::max(onTarget.min, onMoving.min);
    float hi = std::min(onTarget.max, onMoving.max);
    float along =
        lo <= hi ? (lo + hi) / 2 : (onTarget.min + onTarget.max + onMoving.min + onMoving.max) / 4;
    float level = -kInfinity;
    for (int i = 0; i < target.count; ++i) {
        level = std::max(level, Vector2::Dot(target.points[i], normal));
    }
    return normal * level + tangent * along;
}

// The smallest s >= 0 at which origin + ray * s comes within `radius` of `center`, or infinity.
float RayToCircle(Vector2 origin, Vector2 ray, Vector2 center, float radius) {
    Vector2 m = origin - center;
    float b = Vector2::Dot(m, ray);
    float c = m.LengthSquared() - radius * radius;
    float discriminant = b * b - c;
    if (discriminant < 0) {
        return kInfinity;
    }
    float s = -b - std::sqrt(discriminant);
    return s >= 0 ? s : kInfinity;
}

// The s >= 0 at which origin + ray * s crosses the segment from p to q, or infinity.
float RayToSegment(Vector2 origin, Vector2 ray, Vector2 p, Vector2 q) {
    Vector2 edge = q - p;
    float denominator = Vector2::Cross(ray, edge);
    if (std::fabs(denominator) < 1e-12f) {
        return kInfinity;
    }
    Vector2 toP = p - origin;
    float s = Vector2::Cross(toP, edge) / denominator;
    float u = Vector2::Cross(toP, ray) / denominator;
    return s >= 0 && u >= 0 && u <= 1 ? s : kInfinity;
}

}  // namespace

bool Geometry2D::Sweep(ConvexPolygon moving, Vector2 direction, float distance,
                       ConvexPolygon target, SweepContact& contact) {
    if (moving.count == 0 || target.count == 0) {
        return false;
    }
    // Separating axes of a moving pair: the edge normals of both. On each axis the moving
    // shape's projection overlaps the target's during one interval of travel; the shapes touch
    // while all those intervals overlap.
    float enter = -kInfinity;
    float exit = kInfinity;
    Vector2 enterNormal;
    float shallowest = kInfinity;
    Vector2 shallowNormal;
    Vector2 towardsMoving = Centroid(moving) - Centroid(target);
    for (ConvexPolygon source : {moving, target}) {
        for (int i = 0; i < source.count; ++i) {
            Vector2 edge = source.points[(i + 1) % source.count] - source.points[i];
            float length = edge.Length();
            if (length < 1e-9f) {
                continue;
            }
            Vector2 axis = Perpendicular(edge) / length;
            Interval m = Project(moving, axis);
            Interval t = Project(target, axis);
            float depth = std::min(m.max, t.max) - std::max(m.min, t.min);
            if (depth < shallowest) {
                shallowest = depth;
                shallowNormal = Vector2::Dot(towardsMoving, axis) >= 0 ? axis : -axis;
            }
            float speed = Vector2::Dot(direction, axis);
            if (std::fabs(speed) < 1e-9f) {
                if (depth < -kTol) {
                    return false;
                }
                continue;
            }
            float t0 = (t.min - kTol - m.max) / speed;
            float t1 = (t.max + kTol - m.min) / speed;
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            if (t0 > enter) {
                enter = t0;
                // The target's face turned towards the oncoming shape.
                enterNormal = speed > 0 ? -axis : axis;
            }
            exit = std::min(exit, t1);
            if (enter > exit) {
                return false;
            }
        }
    }
    if (exit < 0 || enter > distance) {
        return false;
    }
    if (enter <= 0) {
        contact.distance = 0;
        contact.normal = shallowNormal;
    } else {
        contact.distance = enter;
        contact.normal = enterNormal;
    }
    contact.point = ContactPoint(moving, direction * contact.distance, target, contact.normal);
    return true;
}

bool Geometry2D::Sweep(ConvexPolygon moving, Vector2 direction, float distance, Vector2 center,
                       float radius, SweepContact& contact) {
    if (moving.count == 0) {
        return false;
    }
    float travelled = 0;
    if (!Overlap(moving, center, radius)) {
        // Seen from the polygon, the circle's centre moves the other way; it first comes
        // within the radius where it crosses an edge pushed out by the radius or a circle
        // round a corner.
        Vector2 ray = -direction;
        float reach = radius + kTol;
        float first = kInfinity;
        for (int i = 0; i < moving.count; ++i) {
            Vector2 p = moving.points[i];
            Vector2 q = moving.points[(i + 1) % moving.count];
            Vector2 edge = q - p;
            float length = edge.Length();
            if (length >= 1e-9f) {
                Vector2 outward = Vector2{edge.y, -edge.x} / length;
                first = std::min(
                    first, RayToSegment(center, ray, p + outward * reach, q + outward * reach));
            }
            first = std::min(first, RayToCircle(center, ray, p, reach));
        }
        if (first > distance || direction.LengthSquared() < 1e-12f) {
            return false;
        }
        travelled = first;
    }
    contact.distance = travelled;
    Vector2 shift = direction * travelled;
    Vector2 centerSeen = center - shift;
    Vector2 nearest = ClosestPointOnOutline(moving, centerSeen) + shift;
    Vector2 outward = nearest - center;
    if (Contains(moving, centerSeen) && travelled == 0) {
        // The centre is inside the polygon: the circle is hit from within.
        outward = direction.LengthSquared() > 0 ? -direction : Vector2{0, 1};
        contact.point = center;
    } else {
        contact.point = center + outward.Normalized() * radius;
    }
    contact.normal = outward.LengthSquared() > 0 ? outward.Normalized() : Vector2{0, 1};
    return true;
}

bool Geometry2D::Overlap(ConvexPolygon a, ConvexPolygon b) {
    SweepContact ignored;
    return Sweep(a, {}, 0, b, ignored);
}

bool Geometry2D::Overlap(ConvexPolygon polygon, Vector2 center, float radius) {
    if (polygon.count == 0) {
        return false;
    }
    if (Contains(polygon, center)) {
        return true;
    }
    float reach = radius + kTol;
    return (ClosestPointOnOutline(polygon, center) - center).LengthSquared() <= reach * reach;
}

bool Geometry2D::Overlap(Vector2 centerA, float radiusA, Vector2 centerB, float radiusB) {
    float reach = radiusA + radiusB + kTol;
    return (centerA - centerB).LengthSquared() <= reach * reach;
}

bool Geometry2D::Contains(ConvexPolygon polygon, Vector2 point) {
    if (polygon.count < 3) {
        return false;
    }
    for (int i = 0; i < polygon.count; ++i) {
        Vector2 p = polygon.points[i];
        Vector2 edge = polygon.points[(i + 1) % polygon.count] - p;
        float length = edge.Length();
        if (length >= 1e-9f && Vector2::Cross(edge, point - p) < -kTol * length) {
            return false;
        }
    }
    return true;
}

Vector2 Geometry2D::ClosestPointOnOutline(ConvexPolygon polygon, Vector2 point) {
    Vector2 best = polygon.count ? polygon.points[0] : point;
    float bestDistance = kInfinity;
    for (int i = 0; i < polygon.count; ++i) {
        Vector2 p = polygon.points[i];
        Vector2 edge = polygon.points[(i + 1) % polygon.count] - p;
        float lengthSquared = edge.LengthSquared();
        float t = lengthSquared > 0 ? Clamp01(Vector2::Dot(point - p, edge) / lengthSquared) : 0;
        Vector2 candidate = p + edge * t;
        float d = (candidate - point).LengthSquared();
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

}  // namespace engine
