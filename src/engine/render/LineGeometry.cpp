/*
 * Turns points into segments with a direction, a left normal and a distance along the line, then
 * writes a quad per segment and a fan of triangles where a corner leaves a gap on its outside.
 * Distances are measured after welding, because width, colour and u all derive from them. Corners
 * are solved one at a time, in order: each solution places the end of one segment and the start of
 * the next, and appends its outside points to a scratch list that keeps its capacity between
 * builds.
 */
#include "engine/render/LineGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine {

namespace {
// A round join fans out in 15 degree steps, so a corner adds at most this many points.
constexpr size_t kMostFanPointsPerJoint = 13;
}  // namespace

void LineMesh::Reserve(size_t points) {
    size_t perPoint = 4 + kMostFanPointsPerJoint;
    vertices.reserve(points * perPoint);
    // 17 * 3 = 51 indices per point cover the 6 of a quad and the 36 of a fan with 12 triangles.
    indices.reserve(points * perPoint * 3);
}

void LineGeometry::Reserve(size_t points) {
    segments_.reserve(points);
    fan_.reserve(points * kMostFanPointsPerJoint);
}

namespace {

constexpr float kSamePointEpsilon = 1e-5f;
// Longest mitre, in half widths, before a weld is bevelled instead.
constexpr float kMiterLimit = 4.0f;
// Largest angle one triangle of a rounded corner spans; small enough to look round at the
// widths the game draws.
constexpr float kArcStep = 15.0f * kDegToRad;

Vector2 LeftNormal(Vector2 dir) {
    return {-dir.y, dir.x};
}

// Positive angles turn towards LeftNormal: (1, 0) by 90 degrees gives (0, 1).
Vector2 Rotate(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void LineMesh::AddTo(DrawList& list, const DrawItem& item, Color tint,
                     const Material* material) const {
    if (indices.empty()) {
        return;
    }
    // The list hands out room for exactly these counts, which is then filled in place. Indices go
    // in unchanged, counted from this mesh's own first vertex.
    DrawList::Batch batch = list.Add(item, vertices.size(), indices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        batch.vertices[i] = {v.position, v.color * tint,
                             material ? material->TransformUv(v.uv) : v.uv};
    }
    std::copy(indices.begin(), indices.end(), batch.indices);
}

void LineGeometry::Build(const Vector2* points, size_t count, const LineStyle& style,
                         LineMesh& out) {
    out.Clear();
    // Must run before Emit, which reads the segments and the total length set here.
    CollectSegments(points, count, style);
    Emit(style, out);
}

void LineGeometry::CollectSegments(const Vector2* points, size_t count, const LineStyle& style) {
    segments_.clear();
    auto add = [this](Vector2 a, Vector2 b) {
        if (Vector2::Distance(a, b) >= kSamePointEpsilon) {
            segments_.push_back(Segment{.a = a, .b = b});
        }
    };
    if (style.discrete) {
        // An odd last point has no partner and is dropped. Writing i + 1 < count, not i < count -
        // 1, keeps a count of 0 from wrapping around.
        for (size_t i = 0; i + 1 < count; i += 2) {
            add(points[i], points[i + 1]);
        }
    } else {
        // `from` moves on only when a segment is made, so steps too small on their own still add
        // up: points at 0, 0.4e-5, 0.8e-5 and 1.2e-5 give one segment from the first to the last.
        size_t from = 0;
        for (size_t i = 1; i < count; ++i) {
            if (Vector2::Distance(points[from], points[i]) >= kSamePointEpsilon) {
                add(points[from], points[i]);
                from = i;
            }
        }
    }

    for (size_t k = 0; k + 1 < segments_.size(); ++k) {
        Segment& in = segments_[k];
        Segment& next = segments_[k + 1];
        if (style.join == LineJoin::None) {
            continue;
        }
        float gap = Vector2::Distance(in.b, next.a);
        if (!style.discrete || gap <= style.maxWeldDistance) {
            in.joinsNext = true;
            // With a weld distance of 2, ends at (4, 0) and (4, 2) both move to (4, 1). In a
            // continuous line the two ends are already equal and stay put.
            Vector2 middle = Vector2::Lerp(in.b, next.a, 0.5f);
            in.b = middle;
            next.a = middle;
        }
    }

    // Measured only now, since welding moves the ends and so changes both lengths and directions.
    length_ = 0;
    for (Segment& s : segments_) {
        Vector2 d = s.b - s.a;
        s.length = d.Length();
        // A weld can shrink a short segment to nothing; it then keeps a sideways direction.
        s.dir = s.length > 0 ? d / s.length : Vector2{1, 0};
        s.normal = LeftNormal(s.dir);
        s.distance = length_;
        length_ += s.length;
    }
}

// Lets Emit look at the corners on either side of the current one without building them. It has to
// pick the side and the overlap by the same formulas as MakeJoint, or the room worked out for a
// corner would not match what its neighbour cuts away. A right angle has cross 1 or -1 and dot 0,
// so its overlap is the half width itself.
LineGeometry::Turn LineGeometry::TurnAt(size_t k, float halfWidth) const {
    const Segment& in = segments_[k];
    const Segment& out = segments_[k + 1];
    const float cross = Vector2::Cross(in.dir, out.dir);
    const float dot = Vector2::Dot(in.dir, out.dir);
    // How far the inner edges overlap before they cross: h * tan(turn / 2).
    const float overlap = 1 + dot > 1e-6f ? halfWidth * std::fabs(cross) / (1 + dot)
                                          : std::numeric_limits<float>::infinity();
    // Turning right leaves the gap on the left. A full reversal picks the left.
    return {cross <= 0, overlap};
}

void LineGeometry::MakeJoint(const Segment& in, const Segment& out, float halfWidth, LineJoin join,
                             float innerRoom, Joint& joint) {
    const Vector2 p = in.b;
    const float h = halfWidth;
    const float cross = Vector2::Cross(in.dir, out.dir);
    const float dot = Vector2::Dot(in.dir, out.dir);
    // Positions in fan_, not pointers, because appending may move the list. An equal begin and end
    // means there is no corner to fill.
    joint.fanBegin = joint.fanEnd = static_cast<int>(fan_.size());

    // Turning right leaves the gap on the left. A full reversal picks the left.
    joint.outerIsLeft = cross <= 0;
    // Flips the left normal to whichever side is outside, so the rest of the method can speak of
    // outer and inner for both turning directions.
    const float side = joint.outerIsLeft ? 1.0f : -1.0f;
    const Vector2 outer0 = p + in.normal * (side * h);
    const Vector2 outer1 = p + out.normal * (side * h);

    // How far the inner edges overlap before they cross: h * tan(turn / 2).
    const float overlap =
        1 + dot > 1e-6f ? h * std::fabs(cross) / (1 + dot) : std::numeric_limits<float>::infinity();
    // Practically straight on: both segments share one square edge. The pivot keeps its old value
    // here, which is harmless because the empty fan keeps Emit from reading it.
    if (overlap < 1e-6f * h) {
        joint.endLeft = joint.startLeft = p + in.normal * h;
        joint.endRight = joint.startRight = p - in.normal * h;
        return;
    }
    // Ends cut to where the inner edges cross, unless that reaches further than the room the
    // segments have there; then both ends stay square and overlap on the inside.
    const bool innerMeets = overlap <= innerRoom;
    Vector2 endInner, startInner;
    if (innerMeets) {
        // Back from the corner along the inner edge. Going along +x and turning right by 90
        // degrees at (0, 0) with half width 1, the overlap is 1 and the inner edges cross at (-1,
        // -1).
        joint.pivot = p - in.normal * (side * h) - in.dir * overlap;
        endInner = startInner = joint.pivot;
    } else {
        joint.pivot = p;
        endInner = p - in.normal * (side * h);
        startInner = p - out.normal * (side * h);
    }

    Vector2 endOuter = outer0, startOuter = outer1;
    if (join == LineJoin::Weld) {
        // Cosine of half the turn, from cos(turn). The mitre's tip lies h / cosHalf from the
        // corner, so the limit of 4 is passed when cosHalf drops below 0.25, at turns of more than
        // about 151 degrees. The max guards the root against a dot rounded to just under -1.
        const float cosHalf = std::sqrt(std::max(0.0f, (1 + dot) / 2));
        if (cosHalf * kMiterLimit >= 1) {
            const Vector2 miter = outer0 + in.dir * overlap;
            if (innerMeets) {
                // Both quads end on the same line from inner crossing to tip and close the corner
                // by themselves, so no fan is needed.
                endOuter = startOuter = miter;
            } else {
                // The ends stay square here, so two triangles from the pivot fill the corner out
                // to the tip.
                fan_.push_back(outer0);
                fan_.push_back(miter);
                fan_.push_back(outer1);
            }
        } else {
            fan_.push_back(outer0);
            fan_.push_back(outer1);
        }
    } else {
        // Unsigned angle between the directions, 0 to pi; the sweep's sign then carries the first
        // outer point towards the second. A turn of 80 degrees takes ceil(80 / 15) = 6 steps,
        // giving five points between the two outer corners.
        const float turn = std::atan2(std::fabs(cross), dot);
        const float sweep = joint.outerIsLeft ? -turn : turn;
        const int steps = std::max(1, static_cast<int>(std::ceil(turn / kArcStep)));
        const Vector2 radius = outer0 - p;
        fan_.push_back(outer0);
        for (int i = 1; i < steps; ++i) {
            fan_.push_back(p + Rotate(radius, sweep * static_cast<float>(i) / steps));
        }
        // The corner itself rather than a rotated point, so that rounding cannot open a crack to
        // the next quad.
        fan_.push_back(outer1);
    }
    joint.fanEnd = static_cast<int>(fan_.size());

    // Back from outer and inner to left and right, which is how Emit orders a quad's vertices.
    if (joint.outerIsLeft) {
        joint.endLeft = endOuter;
        joint.endRight = endInner;
        joint.startLeft = startOuter;
        joint.startRight = startInner;
    } else {
        joint.endLeft = endInner;
        joint.endRight = endOuter;
        joint.startLeft = startInner;
        joint.startRight = startOuter;
    }
}

void LineGeometry::Emit(const LineStyle& style, LineMesh& out) {
    fan_.clear();
    const float total = length_;
    // A line of no length uses its start values instead of dividing by zero.
    auto fraction = [total](float distance) { return total > 0 ? distance / total : 0.0f; };
    auto halfWidthAt = [&](float distance) {
        return 0.5f * Lerp(style.startWidth, style.endWidth, fraction(distance));
    };
    auto colorAt = [&](float distance) {
        return Color::Lerp(style.startColor, style.endColor, fraction(distance));
    };
    // `segmentEnd` matters only for PerSegment, where the same corner has u 1 for the segment that
    // ends there and 0 for the one that starts.
    auto uAt = [&](float distance, bool segmentEnd) {
        switch (style.uvMode) {
            case LineUvMode::PerSegment:
                return segmentEnd ? 1.0f : 0.0f;
            case LineUvMode::Stretch:
                return fraction(distance);
            case LineUvMode::Continuous:
                break;
        }
        return distance * style.textureScale;
    };
    auto vertex = [&out](Vector2 position, float u, float v, Color color) {
        out.vertices.push_back({position, color, {u, v}});
        return static_cast<int>(out.vertices.size() - 1);
    };

    // Lives across iterations: solving the corner after segment k also stores where segment k + 1
    // starts. That start has to be read before MakeJoint overwrites it with the next corner.
    Joint joint;
    for (size_t k = 0; k < segments_.size(); ++k) {
        const Segment& s = segments_[k];
        const float startDistance = s.distance;
        const float endDistance = s.distance + s.length;

        Vector2 startLeft, startRight;
        if (k > 0 && segments_[k - 1].joinsNext) {
            startLeft = joint.startLeft;
            startRight = joint.startRight;
        } else {
            const float h = halfWidthAt(startDistance);
            startLeft = s.a + s.normal * h;
            startRight = s.a - s.normal * h;
        }
        const float endHalfWidth = halfWidthAt(endDistance);
        if (s.joinsNext) {
            const Turn here = TurnAt(k, endHalfWidth);
            // The inner edges may be cut back by at most the shorter remaining room of the two
            // segments. A room can go below zero when the neighbour takes more than the whole
            // segment; the corner then keeps square ends.
            float inRoom = s.length;
            float outRoom = segments_[k + 1].length;
            // A neighbouring corner that cuts into the same side of a shared segment leaves
            // this one the rest of it; one on the other side leaves it all, so a short step
            // (a small rise of the ground) still bends as one body.
            if (k > 0 && segments_[k - 1].joinsNext) {
                // The previous corner sits at this segment's start, so this is the same half width
                // it was built with.
                const Turn before = TurnAt(k - 1, halfWidthAt(s.distance));
                if (before.outerIsLeft == here.outerIsLeft) {
                    inRoom -= before.overlap;
                }
            }
            if (k + 2 < segments_.size() && segments_[k + 1].joinsNext) {
                const Segment& next = segments_[k + 1];
                const Turn after = TurnAt(k + 1, halfWidthAt(next.distance + next.length));
                if (after.outerIsLeft == here.outerIsLeft) {
                    outRoom -= after.overlap;
                }
            }
            MakeJoint(s, segments_[k + 1], endHalfWidth, style.join, std::min(inRoom, outRoom),
                      joint);
        } else {
            joint.endLeft = s.b + s.normal * endHalfWidth;
            joint.endRight = s.b - s.normal * endHalfWidth;
        }

        const Color startColor = colorAt(startDistance), endColor = colorAt(endDistance);
        const float u0 = uAt(startDistance, false), u1 = uAt(endDistance, true);
        const int sl = vertex(startLeft, u0, 1, startColor);
        const int sr = vertex(startRight, u0, 0, startColor);
        const int el = vertex(joint.endLeft, u1, 1, endColor);
        const int er = vertex(joint.endRight, u1, 0, endColor);
        // Two triangles split along the diagonal from start left to end right. Neighbouring quads
        // have their own vertices even where positions agree, since their u may differ.
        out.indices.insert(out.indices.end(), {sl, sr, er, sl, er, el});

        // A fan needs two outside points to form a triangle. All its vertices take the u and
        // colour of the segment's end, so the texture does not advance around the corner.
        if (s.joinsNext && joint.fanEnd - joint.fanBegin >= 2) {
            const float innerV = joint.outerIsLeft ? 0.0f : 1.0f;
            const int pivot = vertex(joint.pivot, u1, innerV, endColor);
            int previous = vertex(fan_[joint.fanBegin], u1, 1 - innerV, endColor);
            for (int i = joint.fanBegin + 1; i < joint.fanEnd; ++i) {
                const int current = vertex(fan_[i], u1, 1 - innerV, endColor);
                out.indices.insert(out.indices.end(), {pivot, previous, current});
                previous = current;
            }
        }
    }
}

}  // namespace engine
