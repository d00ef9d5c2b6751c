/*
 * Builds triangles for polygons, ellipses and rounded rectangles and appends them to the caller's
 * lists. Polygons are checked and triangulated before anything is added, while the other shapes
 * are traced as outlines around a centre and passed to Fan. Indices are offset by the vertex count
 * found beforehand, so many shapes can share the same lists.
 */
#include "engine/anim/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Affine2.h"
#include "engine/shapes/Triangulator.h"

namespace engine {

namespace {

// The ends of each segment must lie strictly on opposite sides of the other, judged by the signs
// of the cross products. Segments that only touch or lie on one line give a zero and don't count
// as crossing.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Vector2::Cross(b - a, c - a);
    float d2 = Vector2::Cross(b - a, d - a);
    float d3 = Vector2::Cross(d - c, a - c);
    float d4 = Vector2::Cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfCrossing(const std::vector<Vector2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        // Starts at i + 2 because edge i + 1 shares a corner with edge i. The corners (0,0),
        // (1,1), (1,0), (0,1) are caught at edges 0 and 2.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;  // neighbours through the closing edge
            }
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool ShapeTessellator::Polygon(const std::vector<Vector2>& points, Color fill) {
    return Polygon(points, std::vector<Color>(points.size(), fill));
}

bool ShapeTessellator::Polygon(const std::vector<Vector2>& points,
                               const std::vector<Color>& colors) {
    if (colors.size() != points.size()) {
        return false;
    }
    // The triangulator follows a crossing outline as far as it can; an authored shape that
    // crosses itself is a mistake worth reporting instead.
    if (points.size() < 3 || SelfCrossing(points)) {
        return false;
    }
    std::vector<int> triangles = Triangulator::Triangles(points);
    if (triangles.empty()) {
        return false;
    }
    auto base = static_cast<uint32_t>(vertices_.size());
    for (size_t i = 0; i < points.size(); ++i) {
        vertices_.push_back({points[i], colors[i], {}});
    }
    for (int index : triangles) {
        indices_.push_back(base + static_cast<uint32_t>(index));
    }
    return true;
}

int ShapeTessellator::SegmentsPerTurn(float radius) {
    // A chord over angle a lies radius * (1 - cos(a / 2)) inside the curve at its middle.
    float gap = std::fabs(radius) > 0 ? kChordGap / std::fabs(radius) : 1;
    // Covers a zero radius and one no larger than the allowed gap, and keeps the argument of acos
    // below above zero.
    if (gap >= 1) {
        return kMinSegmentsPerTurn;
    }
    // Solving the gap formula for the angle gives a / 2 = acos(1 - gap), and a turn holds 2 * pi /
    // a chords. A radius of 0.1 has a gap of 0.01 and needs 22.2, so 23; a radius of 1 would need
    // about 71 and is held at 48.
    float segments = std::ceil(kPi / std::acos(1 - gap));
    return static_cast<int>(std::clamp(segments, static_cast<float>(kMinSegmentsPerTurn),
                                       static_cast<float>(kSegmentsPerTurn)));
}

void ShapeTessellator::Ellipse(Vector2 center, Vector2 radius, float rotation, Color fill) {
    Affine2 place = Affine2::FromPose(center, rotation, {1, 1});
    const int segments = SegmentsPerTurn(std::max(std::fabs(radius.x), std::fabs(radius.y)));
    std::vector<Vector2> outline;
    outline.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        outline.push_back(place.Apply({radius.x * std::cos(angle), radius.y * std::sin(angle)}));
    }
    Fan(center, outline, fill);
}

void ShapeTessellator::RoundedRect(Vector2 center, Vector2 size, float corner, float rotation,
                                   Color fill) {
    Affine2 place = Affine2::FromPose(center, rotation, {1, 1});
    corner = std::clamp(corner, 0.0f, std::min(size.x, size.y) / 2);
    Vector2 inner = {size.x / 2 - corner, size.y / 2 - corner};
    // Corner arcs counter-clockwise from the top-right; each quarter is its own arc so a zero
    // corner still gives the four sharp corners.
    const Vector2 centres[4] = {
        {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
    // Without rounding each arc is one point, so a plain rectangle stays four corners.
    const int steps = corner > 0 ? (SegmentsPerTurn(corner) + 3) / 4 : 0;
    std::vector<Vector2> outline;
    for (int q = 0; q < 4; ++q) {
        // Both ends of an arc are included: 23 segments a turn make 6 steps and so 7 points a
        // corner. The straight sides appear where one arc's last point joins the next arc's first.
        for (int s = 0; s <= steps; ++s) {
            float angle =
                kPi / 2 *
                (static_cast<float>(q) + (steps > 0 ? static_cast<float>(s) / steps : 0.0f));
            outline.push_back(
                place.Apply(centres[q] + Vector2{std::cos(angle), std::sin(angle)} * corner));
        }
    }
    Fan(center, outline, fill);
}

void ShapeTessellator::Fan(Vector2 center, const std::vector<Vector2>& outline, Color fill) {
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({center, fill, {}});
    for (Vector2 p : outline) {
        vertices_.push_back({p, fill, {}});
    }
    auto n = static_cast<uint32_t>(outline.size());
    for (uint32_t i = 0; i < n; ++i) {
        // The remainder closes the outline: with four points the last triangle is base, base + 4,
        // base + 1.
        indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
    }
}

}  // namespace engine
