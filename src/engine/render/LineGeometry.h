#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace engine {

class DrawList;
class Material;
struct DrawItem;

// How two segments of a line meet.
enum class LineJoin {
    Fill,  // rounded outside corner, no gap
    Weld,  // sharp (mitred) corner; very sharp turns are bevelled instead of spiking
    None,  // every segment is its own rectangle: the outside of a corner stays open
};

// How the texture's u coordinate runs along a line.
enum class LineUvMode {
    PerSegment,  // every segment maps the texture once, u from 0 to 1
    Stretch,     // the whole line maps the texture once
    Continuous,  // u is the distance from the start times the texture scale
};

struct LineStyle {
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    LineJoin join = LineJoin::Fill;
    // Discrete lines only: segments whose ends are at most this far apart are joined; their
    // ends meet halfway across the gap. Continuous lines share their points, so always join.
    float maxWeldDistance = 0;
    LineUvMode uvMode = LineUvMode::Continuous;
    float textureScale = 1;
    // Points taken in pairs, each pair one segment, instead of one strip through all points.
    bool discrete = false;
};

// Triangles of a built line. Buffers keep their capacity between builds, so rebuilding a
// line of the same size allocates nothing.
struct LineMesh {
    // uv.y is 0 on the right of the direction of travel and 1 on the left.
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Makes room for a line of `points` points with round joins, so building it allocates
    // nothing.
    void Reserve(size_t points);
    // Adds the triangles to the list as one item: colours multiplied by `tint`, texture
    // coordinates mapped by the material (when there is one). Adds nothing when empty.
    void AddTo(DrawList& list, const DrawItem& item, Color tint, const Material* material) const;
};

// Turns a list of 2D points into the triangles of a line of some width with joins.
// Width and colour go from their start to their end values along the line's length.
// Points closer together than a tiny epsilon count as one; fewer than two distinct points
// give no triangles.
class LineGeometry {
public:
    // Replaces `out` with the triangles of the line.
    void Build(const Vector2* points, size_t count, const LineStyle& style, LineMesh& out);
    void Build(const std::vector<Vector2>& points, const LineStyle& style, LineMesh& out) {
        Build(points.data(), points.size(), style, out);
    }

    // Makes room for `points` points, so that building a line that long allocates nothing.
    void Reserve(size_t points);

    // Length of the last built line along its segments (gaps between discrete segments are
    // not counted).
    float length() const { return length_; }

private:
    struct Segment {
        Vector2 a, b;
        Vector2 dir, normal;  // normal points to the left of the direction
        float length = 0;
        float distance = 0;  // along the line, at a
        bool joinsNext = false;
    };
    // Where the ends of the two segments meeting at a joint go, and what fills the corner.
    struct Joint {
        Vector2 endLeft, endRight;      // end of the incoming segment
        Vector2 startLeft, startRight;  // start of the outgoing segment
        Vector2 pivot;
        bool outerIsLeft = true;
        int fanBegin = 0, fanEnd = 0;  // outside corner points in fan_, in order
    };

    void CollectSegments(const Vector2* points, size_t count, const LineStyle& style);
    // Which side the gap of the corner after segment k is on, and how far its inner edges
    // overlap before they cross.
    struct Turn {
        bool outerIsLeft;
        float overlap;
    };
    Turn TurnAt(size_t k, float halfWidth) const;
    // `innerRoom`: how far along both segments the inner edges may be cut back to meet.
    void MakeJoint(const Segment& in, const Segment& out, float halfWidth, LineJoin join,
                   float innerRoom, Joint& joint);
    void Emit(const LineStyle& style, LineMesh& out);

    std::vector<Segment> segments_;
    std::vector<Vector2> fan_;
    float length_ = 0;
};

}  // namespace engine
