#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace engine {

// Turns the vector shapes of skeleton attachments into filled triangles, appended to a
// vertex and index list (indices count from the start of `vertices`).
class ShapeTessellator {
public:
    ShapeTessellator(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices)
        : vertices_(vertices), indices_(indices) {}

    // A simple polygon (no self-crossings) in either winding. Returns false, adding nothing,
    // when it has fewer than three corners, no area or crossing edges.
    bool Polygon(const std::vector<Vector2>& points, Color fill);
    // The same with a colour per corner, blended across the polygon (a glow fading out).
    // `colors` has one entry per point.
    bool Polygon(const std::vector<Vector2>& points, const std::vector<Color>& colors);
    // An ellipse with radii `radius`, turned by `rotation` degrees about its centre.
    void Ellipse(Vector2 center, Vector2 radius, float rotation, Color fill);
    // A rectangle of `size` with corners rounded by `corner` (at most half the shorter side),
    // turned by `rotation` degrees about its centre.
    void RoundedRect(Vector2 center, Vector2 size, float corner, float rotation, Color fill);

    // Segments for a full turn of a curve of this radius (a rounded corner takes a quarter):
    // as few as keep every chord within kChordGap of the curve, from kMinSegmentsPerTurn up to
    // kSegmentsPerTurn. Each vertex is transformed and fringed every frame it is drawn.
    static int SegmentsPerTurn(float radius);
    static constexpr int kSegmentsPerTurn = 48;
    static constexpr int kMinSegmentsPerTurn = 8;
    // In skeleton units: about a fifth of a pixel at most where figures are shown largest
    // (about 200 pixels a unit), less in play.
    static constexpr float kChordGap = 0.001f;

private:
    // A convex outline around `center`, drawn as a fan.
    void Fan(Vector2 center, const std::vector<Vector2>& outline, Color fill);

    std::vector<Vertex>& vertices_;
    std::vector<uint32_t>& indices_;
};

}  // namespace engine
