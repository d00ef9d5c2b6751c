#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

// Triangles in local space. `uv` and `colors` are per vertex and optional: when their size
// differs from the vertex count, uv (0, 0) and white are used.
class Mesh {
public:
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

private:
    Bounds bounds_;
};

}  // namespace engine
