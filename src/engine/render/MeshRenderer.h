#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Matrix.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

namespace engine {

class Mesh;
class MeshFilter;

// Draws the mesh of the MeshFilter on the same object through the object's transform, with
// the material's colour, texture and texture scale and offset. Draws nothing without a filter,
// a mesh or triangles, or when the mesh has an index out of range. A mesh that stands still is
// transformed once and copied on later frames, until the mesh (see Mesh::MarkChanged), the
// transform or the material changes.
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void Draw(DrawList& list) override;

private:
    // The mesh's vertices in world space with the material applied, and what they were made
    // from.
    struct WorldVertices {
        const Mesh* mesh = nullptr;
        uint64_t revision = 0;
        size_t vertexCount = 0;
        size_t triangleIndexCount = 0;
        size_t uvCount = 0;
        size_t colorCount = 0;
        bool meshValid = false;
        Matrix localToWorld;
        bool hasMaterial = false;
        Color tint;
        Vector2 uvScale;
        Vector2 uvOffset;
        std::vector<Vertex> vertices;
    };

    const MeshFilter* filter() const;
    // True when `vertices_` no longer shows the mesh as it is now.
    bool MeshChanged(const Mesh& mesh) const;
    bool PlacementChanged(const Matrix& localToWorld, const Material* material) const;
    void Rebuild(const Mesh& mesh, const Matrix& localToWorld, const Material* material);

    WorldVertices vertices_;
};

}  // namespace engine
