#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A filled polygon in one colour, as levels and backgrounds are drawn. The outline is in the
// object's local space, in order, either winding; it is triangulated when it changes and drawn
// through the object's transform every frame while the component is active and enabled, until
// it is destroyed (a mesh usually takes its place). The fill colour is tinted by the material's
// colour, if it has a material; the material's texture is not used. A fully transparent fill
// draws nothing.
class Shape2D : public Renderer {
public:
    Color fillColor = Color::White();

    const std::vector<Vector2>& vertices() const { return vertices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // Replaces the outline.
    void SetVertices(std::vector<Vector2> vertices);

    // Vertex `index` (0 to vertexCount() - 1) in world space.
    Vector3 WorldVertex(int index) const;
    // Replaces `out` by every vertex in world space, in outline order.
    void GetWorldVertices(std::vector<Vector3>& out) const;

    // Three indices into vertices() per triangle of the fill.
    const std::vector<int>& triangles() const { return triangles_; }

    Bounds bounds() const override;
    void Draw(DrawList& list) override;

private:
    std::vector<Vector2> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
