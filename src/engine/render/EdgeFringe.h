#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace engine {

// The anti-aliasing fringe of a triangle mesh: a strip `width` wide round its outline that
// fades from the edge's own colour to transparent, so an edge is smooth on any painter without
// multisampling. The outline is every edge that only one triangle has, with edges matched by
// their end positions (meshes often repeat a position with other texture coordinates); each
// outline corner moves out along the mitre of its edges, so the strip closes round corners.
//
// Finding the outline sorts the edges; drawing the strip from a known outline is linear, so a
// mesh that only moves (a parallax layer, a character) is analysed once. Buffers are kept:
// a warm fringe allocates nothing.
class EdgeFringe {
public:
    // Finds the outline of the triangles (three indices each). Degenerate triangles have none.
    void Analyse(const Vertex* vertices, const int* indices, size_t indexCount);
    // Whether the last analysis still holds for these vertices of the same mesh: every pair of
    // vertices it found at one position still is.
    bool Holds(const Vertex* vertices) const;
    // Replaces `out` and `outIndices` (three per triangle, from 0) with the strip round the
    // analysed outline, for these vertices, leaving out edges that lie wholly outside `visible`
    // (a long backdrop shows a few of its edges). Texture coordinates are the edge's, so a
    // textured fringe continues the texel at the edge.
    void Emit(const Vertex* vertices, float width, const Rect& visible, std::vector<Vertex>& out,
              std::vector<int>& outIndices);
    // Emit in two steps, for a caller that writes the strip straight where it is drawn from:
    // Place finds the edges in view and where each corner goes, and returns how many edges
    // are shown; Write then fills four vertices and six indices for each.
    size_t Place(const Vertex* vertices, float width, const Rect& visible);
    void Write(const Vertex* vertices, Vertex* out, int* outIndices) const;
    // Analyse, then Emit everywhere.
    void Build(const Vertex* vertices, const int* indices, size_t indexCount, float width,
               std::vector<Vertex>& out, std::vector<int>& outIndices) {
        Analyse(vertices, indices, indexCount);
        Emit(vertices, width, Everywhere(), out, outIndices);
    }
    // How many indices an analysis takes without growing its buffers.
    size_t capacity() const { return edges_.capacity(); }
    static constexpr Rect Everywhere() { return {-1e30f, -1e30f, 2e30f, 2e30f}; }

private:
    struct Edge {
        Vector2 lo, hi;    // end positions, lo before hi in (x, y) order
        int a = 0, b = 0;  // vertex indices, in the triangle's order
        int opposite = 0;  // the triangle's third vertex
    };
    struct OutlineEdge {
        int a = 0, b = 0, opposite = 0;
        uint32_t cornerA = 0, cornerB = 0;  // the corners at a and b
        bool shown = false;                 // in view at the last Emit
        Vector2 normal;                     // at the last Emit
    };
    struct CornerEnd {
        Vector2 position;
        int vertex;
        uint32_t slot;  // 2 * outline edge, + 1 at its b end
    };
    struct Corner {
        Vector2 sum;     // of the normals of the outline edges meeting here
        Vector2 first;   // one of them
        Vector2 offset;  // where the corner moves out to, at the last Place
        bool seen = false;
    };

    std::vector<Edge> edges_;
    std::vector<OutlineEdge> outline_;
    std::vector<CornerEnd> ends_;
    std::vector<Corner> corners_;
    // Vertex pairs found at one position, which the analysis relies on.
    std::vector<std::pair<int, int>> joins_;
};

}  // namespace engine
