#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/EdgeFringe.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

struct Built {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

Built Fringe(const std::vector<Vertex>& mesh, const std::vector<int>& triangles, float width) {
    EdgeFringe fringe;
    Built out;
    uint32_t outline = fringe.Add();
    fringe.Analyse(outline, mesh.data(), triangles.data(), triangles.size());
    fringe.Emit(outline, mesh.data(), width, EdgeFringe::Everywhere(), out.vertices, out.indices);
    return out;
}

Vertex At(float x, float y, float u = 0) {
    return {{x, y}, Color::White(), {u, 0}};
}

TEST(EdgeFringe, OutlineIsFoundByPositionWhateverTheVertexSharing) {
    struct Case {
        const char* name;
        std::vector<Vertex> vertices;
        std::vector<int> triangles;
        size_t outlineEdges;
    };
    const Case cases[] = {
        {"shared square", {At(0, 0), At(1, 0), At(1, 1), At(0, 1)}, {0, 1, 2, 0, 2, 3}, 4},
        // The diagonal repeats its positions with other texture coordinates: still inside.
        {"seamed square",
         {At(0, 0), At(1, 0), At(1, 1), At(0, 0, 0.5f), At(1, 1, 0.5f), At(0, 1)},
         {0, 1, 2, 3, 4, 5},
         4},
        {"two squares side by side",
         {At(0, 0), At(1, 0), At(1, 1), At(0, 1), At(2, 0), At(2, 1)},
         {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2},
         6},
        {"degenerate sliver", {At(0, 0), At(1, 0), At(2, 0)}, {0, 1, 2}, 0},
    };
    for (const Case& c : cases) {
        Built out = Fringe(c.vertices, c.triangles, 0.1f);
        EXPECT_EQ(out.indices.size(), c.outlineEdges * 6) << c.name;
        EXPECT_EQ(out.vertices.size(), c.outlineEdges * 4) << c.name;
    }
}

// Every fringe quad runs from the edge at its own colour to transparent `width` outside it, and
// the corners move out along their mitre, so neighbouring quads meet without a gap.
TEST(EdgeFringe, StripFadesOutwardByTheWidthAndClosesRoundCorners) {
    std::vector<Vertex> square = {At(0, 0), At(2, 0), At(2, 2), At(0, 2)};
    square[2].color = {1, 0, 0, 0.5f};
    Built out = Fringe(square, {0, 1, 2, 0, 2, 3}, 0.25f);
    ASSERT_EQ(out.vertices.size(), 16u);
    for (size_t q = 0; q < out.vertices.size(); q += 4) {
        for (int inner = 0; inner < 2; ++inner) {
            const Vertex& edge = out.vertices[q + static_cast<size_t>(inner)];
            const Vertex& outer = out.vertices[q + 3 - static_cast<size_t>(inner)];
            Vector2 away = outer.position - edge.position;
            EXPECT_NEAR(std::fabs(away.x), 0.25f, 1e-6f);
            EXPECT_NEAR(std::fabs(away.y), 0.25f, 1e-6f);
            EXPECT_GT(Vector2::Dot(away, edge.position - Vector2{1, 1}), 0) << "outward";
            EXPECT_EQ(outer.color.a, 0);
            EXPECT_EQ(outer.color.r, edge.color.r);
            EXPECT_TRUE(edge.color == Color::White() || edge.color == square[2].color);
        }
    }
}

// A row of `quads` unit squares, two triangles each, sharing their vertices.
Built Row(int quads, float y = 0) {
    Built row;
    for (int i = 0; i <= quads; ++i) {
        row.vertices.push_back(At(static_cast<float>(i), y));
        row.vertices.push_back(At(static_cast<float>(i), y + 1));
    }
    for (int i = 0; i < quads; ++i) {
        const int a = 2 * i;
        row.indices.insert(row.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    return row;
}

// Outlines share their storage: one that grows moves on and takes the room another left, and
// every outline still gives the strip a fringe of its own would.
TEST(EdgeFringe, AGrowingOutlineTakesRoomOthersLeft) {
    EdgeFringe shared;
    const uint32_t big = shared.Add();
    const uint32_t steady = shared.Add();
    const uint32_t growing = shared.Add();
    Built wide = Row(40);
    Built still = Row(3, 5);
    shared.Analyse(big, wide.vertices.data(), wide.indices.data(), wide.indices.size());
    shared.Analyse(steady, still.vertices.data(), still.indices.data(), still.indices.size());
    Built seed = Row(1, 9);
    shared.Analyse(growing, seed.vertices.data(), seed.indices.data(), seed.indices.size());
    // The wide mesh goes; its outline's slot now holds a small one.
    shared.Analyse(big, seed.vertices.data(), seed.indices.data(), seed.indices.size());
    const size_t capacity = shared.storageCapacity();
    for (int quads = 2; quads <= 30; ++quads) {
        Built grown = Row(quads, 9);
        shared.Analyse(growing, grown.vertices.data(), grown.indices.data(), grown.indices.size(),
                       true);
        EXPECT_EQ(shared.storageCapacity(), capacity) << quads << " quads";
        for (const auto& [outline, mesh] :
             {std::pair{growing, &grown}, std::pair{steady, &still}, std::pair{big, &seed}}) {
            Built kept;
            shared.Emit(outline, mesh->vertices.data(), 0.1f, EdgeFringe::Everywhere(),
                        kept.vertices, kept.indices);
            Built alone = Fringe(mesh->vertices, mesh->indices, 0.1f);
            ASSERT_EQ(kept.vertices.size(), alone.vertices.size()) << quads << " quads";
            for (size_t v = 0; v < kept.vertices.size(); ++v) {
                EXPECT_EQ(kept.vertices[v].position, alone.vertices[v].position);
            }
            EXPECT_TRUE(shared.Holds(outline, mesh->vertices.data()));
        }
    }
}

// Room made ahead holds as much again as is kept: a mesh as large as all the others together
// then fits without the storage growing.
TEST(EdgeFringe, RoomMadeAheadHoldsAsMuchAgain) {
    EdgeFringe shared;
    Built kept = Row(25);
    shared.Analyse(shared.Add(), kept.vertices.data(), kept.indices.data(), kept.indices.size());
    shared.MakeRoom();
    const size_t capacity = shared.storageCapacity();
    Built later = Row(25, 4);
    shared.Analyse(shared.Add(), later.vertices.data(), later.indices.data(), later.indices.size());
    EXPECT_EQ(shared.storageCapacity(), capacity);
}

class FringePicture : public RenderFixture {
protected:
    // A white square from (0, 0) to (1, 1) on black.
    void WhiteSquare() {
        auto mesh = Mesh::Create();
        mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        mesh->RecalculateBounds();
        GameObject& object = engine.CreateObject("Square");
        object.AddComponent<MeshFilter>().mesh = mesh;
        object.AddComponent<MeshRenderer>();
    }
    // Brightness of the pixel `offset` pixels right of the square's right edge, half way up.
    float RightOf(int offset) const {
        Vector3 edge = camera->WorldToScreenPoint({1, 0.5f});
        int x = static_cast<int>(std::lround(edge.x)) + offset;
        return target.ReadPixel(x, static_cast<int>(edge.y)).r;
    }
};

// The fringe is one output pixel at any zoom: the pixel just outside the edge is a blend, the
// next is background, and the last pixel inside is the fill.
TEST_F(FringePicture, EdgeBlendsOverOnePixelAtAnyZoom) {
    WhiteSquare();
    for (float size : {10.0f, 5.0f, 2.5f}) {
        camera->orthographicSize = size;
        Frame();
        EXPECT_GT(RightOf(-1), 0.98f) << "inside at size " << size;
        EXPECT_GT(RightOf(0), 0.1f) << "fringe at size " << size;
        EXPECT_LT(RightOf(0), 0.9f) << "fringe at size " << size;
        EXPECT_LT(RightOf(1), 0.02f) << "outside at size " << size;
    }
}

}  // namespace
