#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

// Triangles in local space. `uv` and `colors` are per vertex and optional: when their size
// differs from the vertex count, uv (0, 0) and white are used.
// Renderers keep what they made of a mesh until it changes: after editing the lists, call
// RecalculateBounds, or MarkChanged when the bounds stay the same.
class Mesh {
public:
    Mesh();

    static std::shared_ptr<Mesh> Create() { return std::make_shared<Mesh>(); }

    std::vector<Vector3> vertices;
    // Three vertex indices per triangle.
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    std::vector<Color> colors;

    // The local box around the vertices, as of the last RecalculateBounds.
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Empties every list and the bounds.
    void Clear();
    // True when every triangle index names a vertex.
    bool IsValid() const;

    // Tells renderers that the lists changed.
    void MarkChanged();
    // A stamp that no other mesh and no earlier state of this one has had.
    uint64_t revision() const { return revision_; }

private:
    Bounds bounds_;
    uint64_t revision_ = 0;
};

}  // namespace engine
