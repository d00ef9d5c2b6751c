#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace engine {

// The anti-aliasing fringes of triangle meshes: for each, a strip `width` wide round its
// outline that fades from the edge's own colour to transparent, so an edge is smooth on any
// painter without multisampling. The outline is every edge that only one triangle has, with
// edges matched by their end positions (meshes often repeat a position with other texture
// coordinates); each outline corner moves out along the mitre of its edges, so the strip
// closes round corners.
//
// Finding an outline sorts the edges; drawing the strip from a known outline is linear, so a
// mesh that only moves (a parallax layer, a character) is analysed once. Many meshes' outlines
// are kept, each under the number Add gave it, in shared storage: an outline that outgrows
// its place moves to the free end, and the storage packs itself before it grows, so a mesh
// that grows or first appears takes room others left rather than new memory.
class EdgeFringe {
public:
    // A new, empty outline's number.
    uint32_t Add();
    // Finds the outline of the triangles (three indices each). Degenerate triangles have none.
    // `changing`: the same mesh as at the last analysis with other triangles (a body
    // stretching), which is given room to grow on.
    void Analyse(uint32_t outline, const Vertex* vertices, const int* indices, size_t indexCount,
                 bool changing = false);
    // Whether the last analysis still holds for these vertices of the same mesh: every pair of
    // vertices it found at one position still is.
    bool Holds(uint32_t outline, const Vertex* vertices) const;
    // Replaces `out` and `outIndices` (three per triangle, from 0) with the strip round the
    // analysed outline, for these vertices, leaving out edges that lie wholly outside `visible`
    // (a long backdrop shows a few of its edges). Texture coordinates are the edge's, so a
    // textured fringe continues the texel at the edge.
    void Emit(uint32_t outline, const Vertex* vertices, float width, const Rect& visible,
              std::vector<Vertex>& out, std::vector<int>& outIndices);
    // Emit in two steps, for a caller that writes the strip straight where it is drawn from:
    // Place finds the edges in view and where each corner goes, and returns how many edges
    // are shown; Write, before any other outline is placed, then fills four vertices and six
    // indices for each.
    size_t Place(uint32_t outline, const Vertex* vertices, float width, const Rect& visible);
    void Write(uint32_t outline, const Vertex* vertices, Vertex* out, int* outIndices) const;
    // Packs the kept outlines and leaves room for as many again, so outlines that appear or
    // grow later find it; for a moment that may take memory, such as a level's set-up.
    void MakeRoom();
    // The largest index count the outline's slot was made for.
    size_t room(uint32_t outline) const { return slots_[outline].indexRoom; }
    // Elements the kept outlines may fill before the storage grows.
    size_t storageCapacity() const { return outline_.capacity() + joins_.capacity(); }
    // Heap bytes held, kept outlines and scratch.
    size_t bytes() const;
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
        bool shown = false;                 // in view at the last Place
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
    // Where an outline's edges and joins are kept, and how many it may fill there.
    struct Slot {
        size_t outlineBegin = 0, outlineCount = 0, outlineRoom = 0;
        size_t joinBegin = 0, joinCount = 0, joinRoom = 0;
        uint32_t corners = 0;
        size_t indexRoom = 0;
    };

    // Makes the outline's slot hold what the scratch buffers found.
    void Keep(uint32_t outline, size_t indexCount, bool changing);
    // Moves every slot's runs down over the room left between them.
    void Pack();

    // Kept outlines, each a run of these two.
    std::vector<OutlineEdge> outline_;
    // Vertex pairs found at one position, which the analysis relies on.
    std::vector<std::pair<int, int>> joins_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> order_;  // for Pack
    // Scratch of one analysis or placing.
    std::vector<Edge> edges_;
    std::vector<CornerEnd> ends_;
    std::vector<OutlineEdge> found_;
    std::vector<std::pair<int, int>> foundJoins_;
    std::vector<Corner> corners_;
};

}  // namespace engine
