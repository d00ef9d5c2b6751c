#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Capacity.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture;

// A graphic's triangles in its rectangle's local space, in parts that each draw with one
// texture (a text may spread over several atlas pages). Indices count from their part's first
// vertex. Storage is kept across Clear, so rebuilding a graphic allocates nothing once warm.
class UiMesh {
public:
    struct Part {
        const Texture* texture = nullptr;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    void Clear() {
        vertices_.clear();
        indices_.clear();
        parts_.clear();
    }
    // Room for `quads` more quads in `parts` more parts, so a first build grows its storage once.
    void Reserve(size_t quads, size_t parts) { Reserve(4 * quads, 6 * quads, parts); }
    // The same for `vertices` more vertices and `indices` more indices.
    void Reserve(size_t vertices, size_t indices, size_t parts) {
        ReserveGrowing(vertices_, vertices_.size() + vertices);
        ReserveGrowing(indices_, indices_.size() + indices);
        ReserveGrowing(parts_, parts_.size() + parts);
    }
    // Starts a part drawn with `texture` (null: plain colour); the next vertices go into it.
    void BeginPart(const Texture* texture) {
        parts_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0,
                          static_cast<uint32_t>(indices_.size()), 0});
    }
    // Adds a vertex to the current part; returns its index within the part.
    int AddVertex(Vector2 position, Vector2 uv, Color color = Color::White()) {
        vertices_.push_back({position, color, uv});
        return static_cast<int>(parts_.back().vertexCount++);
    }
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
        parts_.back().indexCount += 3;
    }
    // Adds a rectangle with its texture coordinates (v grows upwards), as two triangles.
    void AddQuad(const Rect& position, const Rect& uv, Color color = Color::White()) {
        int a = AddVertex({position.x, position.y}, {uv.x, uv.y}, color);
        int b = AddVertex({position.xMax(), position.y}, {uv.xMax(), uv.y}, color);
        int c = AddVertex({position.xMax(), position.yMax()}, {uv.xMax(), uv.yMax()}, color);
        int d = AddVertex({position.x, position.yMax()}, {uv.x, uv.yMax()}, color);
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Part>& parts() const { return parts_; }
    bool empty() const { return indices_.empty(); }

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Part> parts_;
};

}  // namespace engine
