/*
 * Feeds hand-made textured triangles to TriangleSplitter and inspects the SDL vertices and indices
 * it appends. The cases cover cutting along texture repeats, clipping to the output, vertex
 * sharing, and the limit on how many repeats are cut. Output builds the options, SplitOne runs one
 * triangle through a new splitter, and Area measures the result. Comparing that area with the
 * expected one exposes lost or doubled surface without fixing how the pieces are laid out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/TriangleSplitter.h"

using namespace engine;

namespace {

// Sums half the absolute cross product of each index triple, so winding does not matter and
// degenerate pieces add nothing. Overlapping pieces are counted twice, which makes the sum too
// large, while gaps make it too small.
float Area(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices) {
    float total = 0;
    // Adding 2 to t instead of subtracting from the unsigned size keeps an empty list from
    // wrapping around; it yields an area of 0.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        SDL_FPoint a = v[static_cast<size_t>(indices[t])].position;
        SDL_FPoint b = v[static_cast<size_t>(indices[t + 1])].position;
        SDL_FPoint c = v[static_cast<size_t>(indices[t + 2])].position;
        total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return total;
}

// Each three consecutive indices form one triangle and refer to positions in vertices, so the two
// lists are only meaningful together.
struct Split {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// Expects at least three corners, since the indices are fixed at 0, 1, 2. The splitter is new on
// each call, so nothing carries over from one call to the next.
Split SplitOne(const std::vector<TriangleSplitter::Corner>& corners,
               const TriangleSplitter::Options& options) {
    TriangleSplitter splitter;
    Split out;
    const int triangle[3] = {0, 1, 2};
    splitter.Append(corners, triangle, 3, options, out.vertices, out.indices);
    return out;
}

// Sets only the output size; tests that need a texture size or repeating fill those in on the
// returned options.
TriangleSplitter::Options Output(float w, float h) {
    TriangleSplitter::Options options;
    options.outputWidth = w;
    options.outputHeight = h;
    return options;
}

}  // namespace

TEST(TriangleSplitter, RepeatCutsIntoTilesThatCoverTheTriangleExactly) {
    TriangleSplitter::Options options = Output(400, 400);
    options.textureWidth = options.textureHeight = 16;
    options.repeat = true;
    // 300 px by 200 px, uv 0..3.5 by 0..2.2: pieces in 4 x 3 cells.
    std::vector<TriangleSplitter::Corner> corners = {{{50, 250}, Color::White(), {0, 0}},
                                                     {{350, 250}, Color::White(), {3.5f, 0}},
                                                     {{50, 50}, Color::White(), {0, 2.2f}}};
    Split out = SplitOne(corners, options);
    // The slanted side leaves 4 cells touched in the first row, 2 in the second and 1 in the
    // third. That is 7 cells with at least one triangle each, hence more than 6 triangles.
    EXPECT_GT(out.indices.size(), 3u * 6);
    // The triangle lies wholly inside the 400 by 400 output, so clipping removes nothing and the
    // pieces must add up to the full 30000 square pixels, give or take rounding at the cuts.
    EXPECT_NEAR(Area(out.vertices, out.indices), 300.0f * 200 / 2, 0.5f);
    // Each piece is shifted into its own tile, so coordinates that ran up to 3.5 must end up
    // within 0..1.
    for (const SDL_Vertex& v : out.vertices) {
        EXPECT_GE(v.tex_coord.x, 0);
        EXPECT_LE(v.tex_coord.x, 1);
        EXPECT_GE(v.tex_coord.y, 0);
        EXPECT_LE(v.tex_coord.y, 1);
    }
}

TEST(TriangleSplitter, GeometryThatNeedsNoCutKeepsItsSharedVertices) {
    TriangleSplitter::Options options = Output(400, 400);
    options.textureWidth = options.textureHeight = 16;
    options.repeat = true;
    // One tile, even though its coordinates run 2..3: only shifted.
    std::vector<TriangleSplitter::Corner> corners = {{{10, 10}, Color::White(), {2, 2}},
                                                     {{90, 10}, Color::White(), {3, 2}},
                                                     {{90, 90}, Color::White(), {3, 3}},
                                                     {{10, 90}, Color::White(), {2, 3}}};
    TriangleSplitter splitter;
    Split out;
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    splitter.Append(corners, quad, 6, options, out.vertices, out.indices);
    // Four vertices rather than six: the two triangles still share the corners of their diagonal.
    ASSERT_EQ(out.vertices.size(), 4u);
    EXPECT_EQ(out.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // Corner 2 has uv (3, 3). Shifting by two whole tiles gives (1, 1), and turning v over gives 1
    // - 1 = 0.
    EXPECT_FLOAT_EQ(out.vertices[2].tex_coord.x, 1);
    EXPECT_FLOAT_EQ(out.vertices[2].tex_coord.y, 0);  // v runs down in SDL
}

TEST(TriangleSplitter, ClipsToTheOutputAndDropsWhatLiesOutside) {
    std::vector<TriangleSplitter::Corner> far = {{{-5000, -5000}, Color::White(), {}},
                                                 {{-4000, -5000}, Color::White(), {}},
                                                 {{-4000, -4000}, Color::White(), {}}};
    EXPECT_TRUE(SplitOne(far, Output(100, 100)).indices.empty());

    // A triangle much larger than the output: what is left is the output (plus its margin).
    std::vector<TriangleSplitter::Corner> huge = {{{-1e5f, -1e5f}, Color::White(), {}},
                                                  {{1e5f, -1e5f}, Color::White(), {}},
                                                  {{0, 1e5f}, Color::White(), {}}};
    Split out = SplitOne(huge, Output(100, 100));
    // The margin is 2 pixels on each side, so the remaining square is 100 + 2 + 2 = 104 pixels
    // wide and high.
    EXPECT_NEAR(Area(out.vertices, out.indices), 104.0f * 104, 1);
    for (const SDL_Vertex& v : out.vertices) {
        // Measured from the centre at 50, the allowed range is -2 to 102, with 0.01 for rounding.
        EXPECT_LE(std::fabs(v.position.x - 50), 52.01f);
        EXPECT_LE(std::fabs(v.position.y - 50), 52.01f);
    }
}

TEST(TriangleSplitter, NeighbouringTrianglesGetIdenticalCutCorners) {
    // Two triangles sharing the edge a-c, listed in opposite directions: the corners made
    // where the tile lines cross that edge must be the same numbers in both.
    TriangleSplitter::Options options = Output(400, 400);
    options.textureWidth = options.textureHeight = 8;
    options.repeat = true;
    TriangleSplitter::Corner a{{13.3f, 301.7f}, Color::White(), {0.1f, 0.3f}};
    TriangleSplitter::Corner b{{297.1f, 288.9f}, Color::White(), {5.7f, 0.2f}};
    TriangleSplitter::Corner c{{181.2f, 17.4f}, Color::White(), {3.3f, 6.1f}};
    TriangleSplitter::Corner d{{-20.5f, 40.2f}, Color::White(), {-0.4f, 5.3f}};
    // The first triangle walks the shared edge from c to a, the second from a to c. Interpolating
    // from whichever end comes first could round differently.
    Split first = SplitOne({a, b, c}, options);
    Split second = SplitOne({c, d, a}, options);
    // On the shared edge, points satisfy the line through a and c.
    auto onEdge = [&](const SDL_FPoint& p) {
        // The cross product is the distance from the line times the edge length. The edge is about
        // 330 pixels long, so a limit of 0.1 accepts only points within about 0.0003 pixels of it.
        float cross = (c.position.x - a.position.x) * (p.y - a.position.y) -
                      (c.position.y - a.position.y) * (p.x - a.position.x);
        return std::fabs(cross) < 1e-1f;
    };
    std::vector<std::pair<float, float>> left;
    std::vector<std::pair<float, float>> right;
    for (const SDL_Vertex& v : first.vertices) {
        if (onEdge(v.position)) {
            left.emplace_back(v.position.x, v.position.y);
        }
    }
    for (const SDL_Vertex& v : second.vertices) {
        if (onEdge(v.position)) {
            right.emplace_back(v.position.x, v.position.y);
        }
    }
    // The pieces come out in a different order in each triangle and may repeat a corner, so both
    // lists are sorted and stripped of duplicates before they are compared.
    std::sort(left.begin(), left.end());
    left.erase(std::unique(left.begin(), left.end()), left.end());
    std::sort(right.begin(), right.end());
    right.erase(std::unique(right.begin(), right.end()), right.end());
    // Between a and c, u crosses 1 to 3 and v crosses 1 to 6, so there are plenty of cut corners
    // besides the two ends. Without this check two nearly empty lists could pass as equal.
    EXPECT_GT(left.size(), 4u);
    // Compared exactly, with no tolerance: corners that differ even in the last bit could leave a
    // crack or an overlap along the edge.
    EXPECT_EQ(left, right);
}

// Cutting along every repeat is bounded: a triangle spanning more repeats than the cap is
// drawn whole with its coordinates clamped, however far its coordinates run (at 1e9 a float's
// `++u` no longer moves, so an unbounded cut loop would never end).
TEST(TriangleSplitter, ATriangleSpanningTooManyRepeatsIsDrawnWholeNotCutWithoutEnd) {
    TriangleSplitter::Options options = Output(200, 200);
    options.textureWidth = options.textureHeight = 16;
    options.repeat = true;
    struct Case {
        const char* name;
        Vector2 uvStart;
        float span;  // repeats along u and along v
        bool cut;
    };
    // A span of 63.5 from 0 touches tiles 0 to 63, which is 64 per axis; 64.5 touches tile 64 as
    // well, making 65.
    const Case cases[] = {
        {"64 by 64 repeats, at the cap", {0, 0}, 63.5f, true},
        {"65 by 65 repeats, past it", {0, 0}, 64.5f, false},
        {"coordinates past a float's whole numbers", {1e9f, -1e9f}, 3e9f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TriangleSplitter::Corner> square = {
            {{10, 190}, Color::White(), c.uvStart},
            {{190, 190}, Color::White(), c.uvStart + Vector2(c.span, 0)},
            {{190, 10}, Color::White(), c.uvStart + Vector2(c.span, c.span)},
            {{10, 10}, Color::White(), c.uvStart + Vector2(0, c.span)}};
        TriangleSplitter splitter;
        Split out;
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        splitter.Append(square, quad, 6, options, out.vertices, out.indices);
        size_t pieces = out.indices.size() / 3;
        if (c.cut) {
            // At least one triangle for each of the 4096 tiles; those on the diagonal hold pieces
            // of both triangles.
            EXPECT_GE(pieces, 64u * 64u);
        } else {
            // Leaves some room above the two input triangles, but far below what cutting by tile
            // would produce.
            EXPECT_LE(pieces, 8u);
        }
        // Cut or not, the whole square must still be drawn: 180 by 180 pixels, all inside the
        // output.
        EXPECT_NEAR(Area(out.vertices, out.indices), 180.0f * 180, 1);
        for (const SDL_Vertex& v : out.vertices) {
            // Holds for the uncut cases too, because their coordinates are clamped. A NaN would
            // also fail here, since every comparison with it is false.
            EXPECT_TRUE(v.tex_coord.x >= 0 && v.tex_coord.x <= 1 && v.tex_coord.y >= 0 &&
                        v.tex_coord.y <= 1)
                << v.tex_coord.x << ", " << v.tex_coord.y;
        }
    }
}
