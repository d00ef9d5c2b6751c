#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/anim/ShapeTessellator.h"

using namespace engine;

namespace {

// The largest distance between a circle's outline and the chords drawn for it: how far the
// middle of each edge lies inside the radius.
float WidestChordGap(const std::vector<Vertex>& vertices, Vector2 center, float radius) {
    float widest = 0;
    // The fan's centre comes first, then the outline.
    for (size_t i = 1; i < vertices.size(); ++i) {
        Vector2 a = vertices[i].position;
        Vector2 b = vertices[i + 1 < vertices.size() ? i + 1 : 1].position;
        widest = std::max(widest, radius - ((a + b) * 0.5f - center).Length());
    }
    return widest;
}

TEST(ShapeTessellatorTest, CurvesTakeTheSegmentsTheirSizeNeedsAndStayCloseToTheCurve) {
    struct Case {
        float radius;
        int fewest;  // segments a turn at least
        int most;    // and at most
    };
    const Case cases[] = {
        {0.0f, ShapeTessellator::kMinSegmentsPerTurn, ShapeTessellator::kMinSegmentsPerTurn},
        {0.001f, ShapeTessellator::kMinSegmentsPerTurn, ShapeTessellator::kMinSegmentsPerTurn},
        {0.01f, 8, 12},
        {0.05f, 12, 24},
        {0.17f, 24, 40},
        {2.0f, ShapeTessellator::kSegmentsPerTurn, ShapeTessellator::kSegmentsPerTurn},
    };
    for (const Case& c : cases) {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        ShapeTessellator tessellator(vertices, indices);
        const Vector2 center{0.3f, -0.2f};
        tessellator.Ellipse(center, {c.radius, c.radius}, 15, Color::White());
        const int segments = static_cast<int>(vertices.size()) - 1;
        EXPECT_EQ(indices.size(), 3u * static_cast<size_t>(segments)) << c.radius;
        EXPECT_GE(segments, c.fewest) << c.radius;
        EXPECT_LE(segments, c.most) << c.radius;
        if (segments < ShapeTessellator::kSegmentsPerTurn) {
            EXPECT_LE(WidestChordGap(vertices, center, c.radius),
                      ShapeTessellator::kChordGap * 1.01f)
                << c.radius;
        }
    }
}

TEST(ShapeTessellatorTest, AFlatEllipseIsCutForItsLongerRadiusAndARoundedCornerForItsRadius) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    ShapeTessellator tessellator(vertices, indices);
    tessellator.Ellipse({}, {0.2f, 0.01f}, 0, Color::White());
    EXPECT_EQ(static_cast<int>(vertices.size()) - 1, ShapeTessellator::SegmentsPerTurn(0.2f));

    vertices.clear();
    indices.clear();
    tessellator.RoundedRect({}, {1, 0.5f}, 0.01f, 0, Color::White());
    // The centre, then each corner's arc of steps + 1 points: a small corner needs few.
    const size_t steps = (vertices.size() - 1) / 4 - 1;
    EXPECT_GE(steps, 2u);
    EXPECT_LE(steps, 6u);

    // A sharp rectangle stays four corners.
    vertices.clear();
    indices.clear();
    tessellator.RoundedRect({}, {1, 0.5f}, 0, 0, Color::White());
    EXPECT_EQ(vertices.size(), 5u);
}

}  // namespace
