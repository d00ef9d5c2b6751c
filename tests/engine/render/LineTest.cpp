#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

float Side(Vector2 a, Vector2 b, Vector2 p) {
    return Vector2::Cross(b - a, p - a);
}

// True when `p` lies inside (or on the edge of) any triangle of the mesh.
bool Covers(const LineMesh& mesh, Vector2 p) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vector2 a = mesh.vertices[static_cast<size_t>(mesh.indices[i])].position;
        Vector2 b = mesh.vertices[static_cast<size_t>(mesh.indices[i + 1])].position;
        Vector2 c = mesh.vertices[static_cast<size_t>(mesh.indices[i + 2])].position;
        float d1 = Side(a, b, p), d2 = Side(b, c, p), d3 = Side(c, a, p);
        bool hasNegative = d1 < -1e-6f || d2 < -1e-6f || d3 < -1e-6f;
        bool hasPositive = d1 > 1e-6f || d2 > 1e-6f || d3 > 1e-6f;
        if (!(hasNegative && hasPositive)) {
            return true;
        }
    }
    return false;
}

// How many triangles of the mesh have `p` well inside them.
int InsideCount(const LineMesh& mesh, Vector2 p) {
    int count = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vector2 a = mesh.vertices[static_cast<size_t>(mesh.indices[i])].position;
        Vector2 b = mesh.vertices[static_cast<size_t>(mesh.indices[i + 1])].position;
        Vector2 c = mesh.vertices[static_cast<size_t>(mesh.indices[i + 2])].position;
        float d1 = Side(a, b, p), d2 = Side(b, c, p), d3 = Side(c, a, p);
        bool allPositive = d1 > 1e-4f && d2 > 1e-4f && d3 > 1e-4f;
        bool allNegative = d1 < -1e-4f && d2 < -1e-4f && d3 < -1e-4f;
        count += allPositive || allNegative ? 1 : 0;
    }
    return count;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float t = Clamp01(Vector2::Dot(p - a, ab) / ab.LengthSquared());
    return Vector2::Distance(p, a + ab * t);
}

float DistanceToPolyline(Vector2 p, const std::vector<Vector2>& points) {
    float best = 1e30f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        best = std::min(best, DistanceToSegment(p, points[i], points[i + 1]));
    }
    return best;
}

LineMesh Build(const std::vector<Vector2>& points, const LineStyle& style) {
    LineGeometry geometry;
    LineMesh mesh;
    geometry.Build(points, style, mesh);
    return mesh;
}

// An L turning left at (2, 0): the outside of the corner is towards (+x, -y).
const std::vector<Vector2> kLeftTurn = {{0, 0}, {2, 0}, {2, 2}};

struct CornerProbe {
    LineJoin join;
    Vector2 probe;
    bool covered;
};

class CornerTest : public ::testing::TestWithParam<CornerProbe> {};

TEST_P(CornerTest, OutsideOfARightAngle) {
    const CornerProbe& c = GetParam();
    LineMesh mesh = Build(kLeftTurn, {.startWidth = 0.5f, .endWidth = 0.5f, .join = c.join});
    EXPECT_EQ(Covers(mesh, c.probe), c.covered)
        << "probe (" << c.probe.x << ", " << c.probe.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Joins, CornerTest,
    ::testing::Values(
        // Fill rounds the corner: inside its radius (0.25) is covered, the square tip is not.
        CornerProbe{LineJoin::Fill, {2.15f, -0.15f}, true},
        CornerProbe{LineJoin::Fill, {2.22f, -0.22f}, false},
        // Weld mitres it to the square tip, even with no weld distance on a continuous line.
        CornerProbe{LineJoin::Weld, {2.22f, -0.22f}, true},
        CornerProbe{LineJoin::Weld, {2.15f, -0.15f}, true},
        // None leaves the outside notch open.
        CornerProbe{LineJoin::None, {2.15f, -0.15f}, false},
        // Every style covers the inside of the corner and the line itself.
        CornerProbe{LineJoin::Fill, {1.8f, 0.2f}, true},
        CornerProbe{LineJoin::Weld, {1.8f, 0.2f}, true},
        CornerProbe{LineJoin::None, {1.8f, 0.2f}, true},
        CornerProbe{LineJoin::None, {2.1f, 1}, true}));

struct TurnCase {
    float degrees;    // turn at the middle point, positive to the left
    float armLength;  // length of both segments
};

class FillTurnTest : public ::testing::TestWithParam<TurnCase> {};

// Sampled on a grid: every point closer to the line than its half width is covered (no gap
// anywhere, however sharp the turn or short the segments) and nothing reaches far beyond it.
TEST_P(FillTurnTest, CoversExactlyTheStrokeAroundTheCorner) {
    const TurnCase& c = GetParam();
    const float h = 0.25f;
    const float r = c.degrees * kDegToRad;
    const std::vector<Vector2> points = {
        {-c.armLength, 0}, {0, 0}, {c.armLength * std::cos(r), c.armLength * std::sin(r)}};
    LineMesh mesh = Build(points, {.startWidth = 2 * h, .endWidth = 2 * h, .join = LineJoin::Fill});

    int checked = 0;
    for (float x = -c.armLength - 0.5f; x <= c.armLength + 0.5f; x += 0.013f) {
        for (float y = -c.armLength - 0.5f; y <= c.armLength + 0.5f; y += 0.013f) {
            const Vector2 p{x, y};
            // Butt ends are not part of the corner.
            if (Vector2::Distance(p, points.front()) < 1.1f * h ||
                Vector2::Distance(p, points.back()) < 1.1f * h) {
                continue;
            }
            const float d = DistanceToPolyline(p, points);
            if (d < 0.97f * h) {
                ASSERT_TRUE(Covers(mesh, p)) << "gap at (" << x << ", " << y << ")";
                ++checked;
            } else if (d > 1.03f * h) {
                ASSERT_FALSE(Covers(mesh, p)) << "spill at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Turns, FillTurnTest,
                         ::testing::Values(TurnCase{10, 2}, TurnCase{-45, 2}, TurnCase{90, 2},
                                           TurnCase{-135, 2}, TurnCase{170, 2}, TurnCase{180, 2},
                                           // Arms shorter than the width: the inside overlaps.
                                           TurnCase{120, 0.35f}, TurnCase{-90, 0.3f}));

// A body lying over a small rise of the ground: the riser is about as long as the body is
// wide, and its two corners turn opposite ways. Each corner may cut its inner edges back along
// the whole riser, so the body bends as one: covered once everywhere, no overlapping ends.
TEST(LineGeometryTest, ShortStepBetweenOppositeTurnsIsCoveredOnce) {
    const float h = 0.225f;
    for (float rise : {0.5f, 0.35f}) {
        const std::vector<Vector2> points = {{-2, 0}, {0, 0}, {-0.1f, rise}, {2, rise}};
        LineMesh mesh =
            Build(points, {.startWidth = 2 * h, .endWidth = 2 * h, .join = LineJoin::Fill});
        for (float x = -1.5f; x <= 1.5f; x += 0.011f) {
            for (float y = -0.5f; y <= rise + 0.5f; y += 0.011f) {
                const Vector2 p{x, y};
                const float d = DistanceToPolyline(p, points);
                if (d < 0.97f * h) {
                    ASSERT_TRUE(Covers(mesh, p)) << "gap at (" << x << ", " << y << ")";
                }
                ASSERT_LE(InsideCount(mesh, p), 1)
                    << "covered twice at (" << x << ", " << y << "), rise " << rise;
            }
        }
    }
}

TEST(LineGeometryTest, WeldBevelsTurnsTooSharpToMitre) {
    const std::vector<Vector2> hairpin = {{-2, 0}, {0, 0}, {-2, 0.2f}};
    LineMesh mesh = Build(hairpin, {.startWidth = 0.5f, .endWidth = 0.5f, .join = LineJoin::Weld});
    float reach = 0;
    for (const Vertex& v : mesh.vertices) {
        reach = std::max(reach, v.position.x);
    }
    EXPECT_LE(reach, 0.26f) << "a mitre at a hairpin would spike far past the corner";
    // Just past the corner point, between the two square ends.
    EXPECT_TRUE(Covers(mesh, {0.006f, 0})) << "the bevel still closes the corner";
}

struct WeldCase {
    float maxWeldDistance;
    bool bridged;
};

class DiscreteWeldTest : public ::testing::TestWithParam<WeldCase> {};

TEST_P(DiscreteWeldTest, BridgesGapsUpToTheWeldDistance) {
    // Two segments with a gap of 0.25 between (1, 0) and (1.25, 0).
    const std::vector<Vector2> pairs = {{0, 0}, {1, 0}, {1.25f, 0}, {2.25f, 0}};
    LineMesh mesh = Build(pairs, {.startWidth = 0.2f,
                                  .endWidth = 0.2f,
                                  .join = LineJoin::Weld,
                                  .maxWeldDistance = GetParam().maxWeldDistance,
                                  .discrete = true});
    EXPECT_EQ(Covers(mesh, {1.125f, 0}), GetParam().bridged);
    EXPECT_TRUE(Covers(mesh, {0.5f, 0}));
    EXPECT_TRUE(Covers(mesh, {1.75f, 0}));
}

INSTANTIATE_TEST_SUITE_P(Distances, DiscreteWeldTest,
                         ::testing::Values(WeldCase{0, false}, WeldCase{0.2f, false},
                                           WeldCase{0.25f, true}, WeldCase{1, true}));

TEST(LineGeometryTest, DiscreteSegmentsWithoutWeldStaySeparate) {
    const std::vector<Vector2> pairs = {{0, 0}, {1, 0}, {1.25f, 0}, {2.25f, 0}};
    LineMesh mesh = Build(pairs, {.join = LineJoin::None, .maxWeldDistance = 1, .discrete = true});
    EXPECT_FALSE(Covers(mesh, {1.125f, 0}));
}

TEST(LineGeometryTest, ContinuousUvGrowsWithDistanceTimesScale) {
    const std::vector<Vector2> points = {{0, 0}, {3, 0}, {3, 4}};
    LineGeometry geometry;
    LineMesh mesh;
    geometry.Build(points,
                   {.join = LineJoin::Fill, .uvMode = LineUvMode::Continuous, .textureScale = 2},
                   mesh);
    EXPECT_FLOAT_EQ(geometry.length(), 7);
    // Each segment's quad is four vertices: start left, start right, end left, end right.
    ASSERT_GE(mesh.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, 0);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.x, 6);
    float maxU = 0;
    for (const Vertex& v : mesh.vertices) {
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_FLOAT_EQ(maxU, 14);
    // The second segment's quad follows the first one's corner vertices, so it starts where
    // the first ended.
    const Vertex& lastStart = mesh.vertices[mesh.vertices.size() - 4];
    EXPECT_FLOAT_EQ(lastStart.uv.x, 6);
    EXPECT_FLOAT_EQ(mesh.vertices.back().uv.x, 14);
}

TEST(LineGeometryTest, PerSegmentAndStretchUvStayWithinOne) {
    const std::vector<Vector2> points = {{0, 0}, {3, 0}, {3, 4}, {0, 4}};
    for (LineUvMode mode : {LineUvMode::PerSegment, LineUvMode::Stretch}) {
        LineMesh mesh = Build(points, {.uvMode = mode, .textureScale = 5});
        float maxU = 0;
        for (const Vertex& v : mesh.vertices) {
            EXPECT_GE(v.uv.x, 0);
            maxU = std::max(maxU, v.uv.x);
        }
        EXPECT_FLOAT_EQ(maxU, 1);
    }
}

TEST(LineGeometryTest, WidthAndColourBlendFromStartToEnd) {
    const std::vector<Vector2> points = {{0, 0}, {5, 0}, {10, 0}};
    LineMesh mesh = Build(points, {.startWidth = 1,
                                   .endWidth = 0,
                                   .startColor = {1, 0, 0, 1},
                                   .endColor = {0, 0, 1, 1},
                                   .join = LineJoin::None});
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.y, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, 0.25f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].color.r, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].color.b, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[7].position.y, 0);
    EXPECT_EQ(mesh.vertices[7].color, (Color{0, 0, 1, 1}));
}

TEST(LineGeometryTest, RepeatedAndTooFewPoints) {
    EXPECT_TRUE(Build({}, {}).indices.empty());
    EXPECT_TRUE(Build({{1, 1}}, {}).indices.empty());
    EXPECT_TRUE(Build({{1, 1}, {1, 1}, {1, 1}}, {}).indices.empty());

    // A repeated point in the middle is one point: no degenerate direction, no NaN.
    LineMesh mesh = Build({{0, 0}, {1, 0}, {1, 0}, {1, 1}}, {.join = LineJoin::Fill});
    EXPECT_FALSE(mesh.indices.empty());
    for (const Vertex& v : mesh.vertices) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    }
    EXPECT_TRUE(Covers(mesh, {1.3f, -0.3f})) << "the corner at the repeated point is still filled";
}

TEST(LineRendererTest, LocalPositionsFollowTheTransform) {
    Engine engine;
    GameObject& object = engine.CreateObject("Line");
    auto& line = object.AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositions({{0, 0, 0}, {2, 0, 0}});
    line.SetWidth(0.5f);
    object.transform().SetPosition({5, 1, 0});
    engine.Tick();
    const DrawList& list = engine.Module<RenderModule>().Gather(engine);
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list.items()[0];
    float minX = 1e9f, maxX = -1e9f;
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        const Vertex& v = list.vertices()[item.firstVertex + i];
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        EXPECT_NEAR(std::fabs(v.position.y - 1), 0.25f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(minX, 5);
    EXPECT_FLOAT_EQ(maxX, 7);
}

TEST(LineRendererTest, ColoursBlendAlongAndTakeTheMaterialTint) {
    Engine engine;
    GameObject& object = engine.CreateObject("Line");
    auto& line = object.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {4, 0, 0});
    line.SetPosition(7, {9, 9, 9});  // out of range: ignored
    line.startColor = {1, 1, 1, 1};
    line.endColor = {1, 1, 1, 0};
    line.material().color = {1, 0.5f, 1, 1};
    line.SetSortingLayerName("Target");
    line.sortingOrder = -1;
    engine.Tick();
    const DrawList& list = engine.Module<RenderModule>().Gather(engine);
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.sortingLayer, engine.Module<RenderModule>().sortingLayers().FindId("Target"));
    EXPECT_EQ(item.sortingOrder, -1);
    const Vertex& start = list.vertices()[item.firstVertex];
    const Vertex& end = list.vertices()[item.firstVertex + 2];
    EXPECT_EQ(start.color, (Color{1, 0.5f, 1, 1}));
    EXPECT_EQ(end.color, (Color{1, 0.5f, 1, 0}));
    EXPECT_EQ(line.GetPosition(7), Vector3{});
}

TEST(LineRendererTest, FewerThanTwoPositionsDrawNothing) {
    Engine engine;
    auto& line = engine.CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositionCount(1);
    engine.Tick();
    EXPECT_TRUE(engine.Module<RenderModule>().Gather(engine).empty());
}

}  // namespace
