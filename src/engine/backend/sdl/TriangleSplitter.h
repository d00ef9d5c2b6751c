#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"

namespace engine {

// Cuts triangles in output pixels into pieces SDL_RenderGeometry draws correctly:
//  - pieces outside the output are dropped, so no coordinate is far off screen;
//  - a repeating texture is cut along whole-number texture coordinates and each piece's
//    coordinates are shifted into 0..1 (SDL clamps them);
//  - textured pieces are kept small enough for the software rasteriser's integer
//    interpolation, which overflows on large triangles: an item whose visible part is large
//    is cut along a grid of tiles, every triangle of it alike.
// A new corner is always computed from the two lines that define it (a triangle edge taken
// from its endpoints in a fixed order, or two cut lines), never from a piece's own edge, and
// whether an edge is cut depends on the edge and the line alone, so neighbouring pieces and
// neighbouring triangles of an item get the same, bit-identical corners on their shared edges
// and leave no cracks. (The software rasteriser drops the fraction of every position, so a
// corner cut into an edge on one side of it only would open a crack up to a pixel wide.)
class TriangleSplitter {
public:
    struct Corner {
        Vector2 position;  // output pixels, y down
        Color color;
        Vector2 uv;  // texture coordinates, v up
    };
    struct Options {
        float outputWidth = 0;
        float outputHeight = 0;
        // Texture size in texels; 0 for untextured triangles.
        int textureWidth = 0;
        int textureHeight = 0;
        bool repeat = false;
    };

    // Appends the triangles (three indices each into `corners`) as SDL vertices and indices,
    // cut where they need it. Geometry that needs no cut (sprites, small meshes) keeps its
    // shared vertices.
    void Append(const std::vector<Corner>& corners, const int* indices, size_t indexCount,
                const Options& options, std::vector<SDL_Vertex>& outVertices,
                std::vector<int>& outIndices);

private:
    // A line the pieces are cut along: a triangle edge or a constant x, y, u or v.
    enum class LineKind : uint8_t { Edge, X, Y, U, V };
    struct Line {
        LineKind kind = LineKind::Edge;
        float value = 0;  // the constant, or the edge's number (0..2)
    };
    struct PolyCorner {
        Corner corner;
        Line next;  // the line the edge from this corner to the next one lies on
    };

    // `tiled`: also cut along the tile lines that keep textured pieces small.
    void Split(const Corner (&triangle)[3], const Options& options, bool tiled,
               std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);
    static float Measure(const Corner& c, LineKind kind);
    // How far `c` lies on the kept side of `line` (negative: the other side, 0: on it).
    static float Side(const Corner& c, const Line& line, float sign);
    // The corner for SDL: coordinates less the whole-number `cell` the piece lies in, v down.
    static SDL_Vertex ToSdl(const Corner& c, Vector2 cell);
    // The corner where the line `along` (that the piece's edge a-b lies on) meets `cut`.
    Corner Intersect(const Line& along, const Line& cut, const Corner& a, const Corner& b) const;
    // Keeps the part of every piece where sign * (measure - value) >= 0, and the other part as
    // a piece of its own when `keepBoth` is set.
    void Cut(const Line& line, float sign, bool keepBoth);
    void ClipPiece(size_t first, size_t count, const Line& line, float sign,
                   std::vector<PolyCorner>& out, std::vector<uint32_t>& outSizes);
    void Emit(const PolyCorner* corners, size_t count, const Options& options,
              std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) const;

    Corner triangle_[3];
    // Pieces stored back to back: corners_ and the corner count of each piece.
    std::vector<PolyCorner> corners_;
    std::vector<uint32_t> sizes_;
    std::vector<PolyCorner> nextCorners_;
    std::vector<uint32_t> nextSizes_;
};

}  // namespace engine
