/*
 * Checks polygon triangulation against independent geometry instead of fixed index lists, so an
 * implementation may cut an outline as it likes. The central helper takes an outline and its
 * triangles, compares the areas and then tests a grid of sample points, each of which must lie in
 * one triangle if inside the outline and in none if outside. Named outlines run through it as
 * parameterised cases, and seeded random polygons as a large one. Separate tests cover input with
 * too few points, no area, repeated points or a spike, and reuse of one triangulator.
 */
#include "engine/shapes/Triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Triangulator;
using engine::Vector2;

namespace {

// Signed: positive for counter-clockwise corners, so (0, 0), (1, 0), (0, 1) gives 0.5 and the
// reverse order -0.5. The casts make the subtractions run in double, which keeps small triangles
// far from the origin accurate.
double TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return 0.5 * ((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                  (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x));
}

// Even-odd rule, which is exact for simple outlines.
bool InsidePolygon(const std::vector<Vector2>& poly, Vector2 p) {
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the outline with the edge from
    // last to first.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[i];
        Vector2 b = poly[j];
        // Counts edges crossed by a ray going right from p. Comparing both ends with the same
        // strict test counts a corner at the ray's height once, not twice, and passes over
        // horizontal edges, so the division never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// A point on an edge belongs to neither side, and a clockwise triangle contains no point at all,
// as its three partial areas cannot all be positive.
bool InsideTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    return TriangleArea(a, b, p) > 0 && TriangleArea(b, c, p) > 0 && TriangleArea(c, a, p) > 0;
}

double DistanceToOutline(const std::vector<Vector2>& poly, Vector2 p) {
    double best = 1e30;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[j];
        Vector2 ab = poly[i] - a;
        // Position of the nearest point along the edge, held between its two ends. The floor under
        // the squared length keeps an edge between two equal points from dividing 0 by 0: t
        // becomes 0 and the distance is that to the point itself.
        float t =
            std::clamp(Vector2::Dot(p - a, ab) / std::max(ab.LengthSquared(), 1e-20f), 0.0f, 1.0f);
        best = std::min(best, static_cast<double>(Vector2::Distance(a + ab * t, p)));
    }
    return best;
}

// Checks what a triangulation of a simple polygon promises: valid indices, every triangle
// counter-clockwise, areas adding up to the polygon's, and every sample point inside the
// polygon covered by exactly one triangle (points outside by none).
void ExpectExactCover(const std::vector<Vector2>& poly, const std::vector<int>& tris,
                      int samplesPerSide = 40) {
    ASSERT_EQ(tris.size() % 3, 0u);
    double sum = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k) {
            // Asserted before the indices are used below, so a bad index ends the check instead of
            // reading outside the outline.
            ASSERT_GE(tris[t + k], 0);
            ASSERT_LT(tris[t + k], static_cast<int>(poly.size()));
        }
        double area = TriangleArea(poly[tris[t]], poly[tris[t + 1]], poly[tris[t + 2]]);
        EXPECT_GT(area, 0) << "triangle " << t / 3 << " is not counter-clockwise";
        sum += area;
    }
    // The outline may run clockwise, giving a negative area, while the triangles are
    // counter-clockwise in either case.
    double polygonArea = std::fabs(Triangulator::SignedArea(poly));
    EXPECT_NEAR(sum, polygonArea, 1e-4 * std::max(1.0, polygonArea));

    float minX = poly[0].x, maxX = poly[0].x, minY = poly[0].y, maxY = poly[0].y;
    for (Vector2 p : poly) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Samples within a thousandth of the longer side from the outline are passed over, because
    // rounding could let the polygon test and the triangle test disagree there.
    double margin = 1e-3 * std::max(maxX - minX, maxY - minY);
    for (int i = 0; i < samplesPerSide; ++i) {
        for (int j = 0; j < samplesPerSide; ++j) {
            // Odd offsets keep samples off the grid lines most test shapes are drawn on.
            Vector2 p{minX + (maxX - minX) * (i + 0.437f) / samplesPerSide,
                      minY + (maxY - minY) * (j + 0.611f) / samplesPerSide};
            if (DistanceToOutline(poly, p) < margin) {
                continue;
            }
            // Counting shows both kinds of error that equal areas could hide: 2 or more means
            // overlapping triangles, 0 inside the outline means a gap.
            int covered = 0;
            for (size_t t = 0; t < tris.size(); t += 3) {
                covered +=
                    InsideTriangle(poly[tris[t]], poly[tris[t + 1]], poly[tris[t + 2]], p) ? 1 : 0;
            }
            ASSERT_EQ(covered, InsidePolygon(poly, p) ? 1 : 0)
                << "at (" << p.x << ", " << p.y << ")";
        }
    }
}

// Gives 2 * points corners, alternating between the two radii in steps of pi / points,
// counter-clockwise. Star(5, 2, 0.8f) has 10 corners.
std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> result;
    for (int i = 0; i < points * 2; ++i) {
        float angle = engine::kPi * i / points;
        float r = i % 2 == 0 ? outer : inner;
        result.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return result;
}

std::vector<Vector2> Reversed(std::vector<Vector2> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

struct CoverCase {
    std::string name;
    std::vector<Vector2> outline;
    int triangles;  // expected count, or -1 when only coverage matters
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CoverCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class TriangulatorCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(TriangulatorCoverTest, CoversOutlineExactlyOnceWithCounterClockwiseTriangles) {
    const CoverCase& c = GetParam();
    std::vector<int> tris;
    int count = Triangulator().Triangulate(c.outline, tris);
    EXPECT_EQ(count * 3, static_cast<int>(tris.size()));
    if (c.triangles >= 0) {
        EXPECT_EQ(count, c.triangles);
    }
    ExpectExactCover(c.outline, tris);
}

const std::vector<Vector2> kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const std::vector<Vector2> kLShape{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
// Teeth pointing up: every inner corner is reflex, so most corners are not ears.
const std::vector<Vector2> kComb{{0, 0}, {7, 0}, {7, 3}, {6, 3}, {6, 1}, {5, 1}, {5, 3}, {4, 3},
                                 {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
// Collinear points along the bottom and the top, as authored ground outlines have.
const std::vector<Vector2> kCollinearEdges{{0, 0}, {1, 0}, {2, 0},    {3, 0},
                                           {3, 1}, {2, 1}, {1.5f, 1}, {0, 1}};
// Two squares meeting at one point, outlined in one pass through it.
const std::vector<Vector2> kTouchingAtPoint{{0, 0}, {1, 0}, {1, 1}, {2, 1},
                                            {2, 2}, {1, 2}, {1, 1}, {0, 1}};
// A ground platform like the levels use: steps up and down with a deep pit.
const std::vector<Vector2> kPlatform{{-5, -10}, {20, -10}, {20, 0}, {15, 0}, {15, -3}, {12, -3},
                                     {12, 2},   {8, 2},    {8, 0},  {3, 0},  {3, 1},   {-5, 1}};

// An outline of n corners is expected to give n - 2 triangles: 16 give 14 for the comb, 100 give
// 98 for the large star. TouchingAtPoint is the exception, since its 8 points form two loops of 4
// with 2 triangles each. The names become part of the test names, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outlines, TriangulatorCoverTest,
    ::testing::Values(
        CoverCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, 1},
        CoverCase{"SquareCounterClockwise", kSquare, 2},
        CoverCase{"SquareClockwise", Reversed(kSquare), 2}, CoverCase{"LShape", kLShape, 4},
        CoverCase{"LShapeClockwise", Reversed(kLShape), 4}, CoverCase{"Comb", kComb, 14},
        CoverCase{"CollinearEdges", kCollinearEdges, 6},
        CoverCase{"TouchingAtPoint", kTouchingAtPoint, 4}, CoverCase{"Platform", kPlatform, 10},
        CoverCase{"Star5", Star(5, 2, 0.8f), 8},
        CoverCase{"Star50Clockwise", Reversed(Star(50, 10, 9)), 98},
        CoverCase{"FarFromOrigin", {{1000, 1000}, {1003, 1000}, {1003, 1001}, {1000.5f, 1001}}, 2}),
    [](const ::testing::TestParamInfo<CoverCase>& param) { return param.param.name; });

TEST(TriangulatorTest, FewerThanThreePointsGiveNoTriangles) {
    // Starts filled, to show that the output is emptied even when there is nothing to write to it.
    std::vector<int> tris{1, 2, 3};
    Triangulator t;
    EXPECT_EQ(t.Triangulate(std::vector<Vector2>{}, tris), 0);
    EXPECT_TRUE(tris.empty());
    EXPECT_EQ(t.Triangulate(std::vector<Vector2>{{1, 1}}, tris), 0);
    EXPECT_EQ(t.Triangulate(std::vector<Vector2>{{0, 0}, {1, 1}}, tris), 0);
    EXPECT_TRUE(tris.empty());
}

TEST(TriangulatorTest, OutlinesWithoutAreaGiveNoTriangles) {
    const std::vector<std::vector<Vector2>> cases{
        {{1, 1}, {1, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
        {{0, 0}, {1, 1}, {2, 2}, {1, 1}},  // there and back along one line
        {{0, 0}, {1, 0}, {1, 0}, {0, 0}},  // two points, each given twice
    };
    for (const auto& outline : cases) {
        EXPECT_TRUE(Triangulator::Triangles(outline).empty()) << outline.size() << " points";
    }
}

TEST(TriangulatorTest, DuplicatePointsAreSkippedAndNeverReferencedTwiceInATriangle) {
    // Repeated corners, and the first point repeated at the end as closed outlines often are.
    std::vector<Vector2> outline{{0, 0}, {0, 0}, {2, 0}, {2, 2}, {2, 2}, {2, 2}, {0, 2}, {0, 0}};
    std::vector<int> tris = Triangulator::Triangles(outline);
    ASSERT_EQ(tris.size(), 6u);
    for (size_t t = 0; t < tris.size(); t += 3) {
        Vector2 a = outline[tris[t]], b = outline[tris[t + 1]], c = outline[tris[t + 2]];
        // Compares positions, not indices: entries 0, 1 and 7 are different indices for the same
        // corner, and a triangle using two of them would have no area.
        EXPECT_FALSE(a == b || b == c || a == c);
    }
    ExpectExactCover(outline, tris);
}

TEST(TriangulatorTest, ZeroWidthSpikeAddsNoArea) {
    // A needle sticking out of the square's top edge and back.
    std::vector<Vector2> outline{{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 5}, {1, 2}, {0, 2}};
    std::vector<int> tris = Triangulator::Triangles(outline);
    double sum = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
        double area = TriangleArea(outline[tris[t]], outline[tris[t + 1]], outline[tris[t + 2]]);
        EXPECT_GT(area, 0);
        sum += area;
    }
    // The square of side 2 has area 4, and the needle up to (1, 5) must add nothing. How many
    // triangles make it up is left open.
    EXPECT_NEAR(sum, 4.0, 1e-5);
}

TEST(TriangulatorTest, SignedAreaFollowsWinding) {
    EXPECT_FLOAT_EQ(Triangulator::SignedArea(kSquare), 4);
    EXPECT_FLOAT_EQ(Triangulator::SignedArea(Reversed(kSquare)), -4);
    EXPECT_FLOAT_EQ(Triangulator::SignedArea(std::vector<Vector2>{{0, 0}, {1, 1}}), 0);
}

TEST(TriangulatorTest, ReusedTriangulatorForgetsThePreviousPolygon) {
    Triangulator t;
    std::vector<int> tris;
    // A star of 80 corners comes first. Anything left over from it would show as more than 12
    // indices or as an index past the L's 6 corners.
    t.Triangulate(Star(40, 3, 1), tris);
    t.Triangulate(kLShape, tris);
    EXPECT_EQ(tris.size(), 12u);
    ExpectExactCover(kLShape, tris);
}

// A random simple polygon: random radii at sorted random angles, so the outline winds once
// round the origin with many reflex corners, like the benchmark's polygons.
std::vector<Vector2> RandomRadial(int count, unsigned seed) {
    std::vector<float> angles;
    unsigned state = seed;
    auto next = [&state] {
        // A small generator of its own gives the same polygon for a seed on every platform, which
        // the standard distributions do not promise. Unsigned arithmetic wraps, as it needs to
        // here.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float's precision exactly, so the result is at least 0 and
        // always below 1.
        return (state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        angles.push_back(next() * 2 * engine::kPi);
    }
    // Joining the points in order of angle is what keeps the outline from crossing itself. The
    // radii, from 2 up to 10, are drawn only afterwards.
    std::sort(angles.begin(), angles.end());
    std::vector<Vector2> result;
    for (float a : angles) {
        float r = 2 + 8 * next();
        result.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return result;
}

TEST(TriangulatorTest, LargeRandomPolygonsAreCoveredExactly) {
    for (unsigned seed : {1u, 2u, 3u}) {
        std::vector<Vector2> outline = RandomRadial(1000, seed);
        std::vector<int> tris = Triangulator::Triangles(outline);
        EXPECT_EQ(tris.size(), 998u * 3) << "seed " << seed;
        ExpectExactCover(outline, tris, 30);
    }
}

}  // namespace
