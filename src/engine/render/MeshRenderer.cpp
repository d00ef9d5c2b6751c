/*
 * Draws a mesh by keeping a world-space copy of its vertices, with tint and texture mapping
 * already applied, and copying that into the draw list. Each draw compares the mesh's stamp and
 * sizes, the transform and the material's values with those the copy was made from, and rebuilds
 * it when one differs. Indices are not kept: they are read from the mesh on every draw, once the
 * mesh has passed its index check.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"

namespace engine {

namespace {

// Compares twelve consecutive floats exactly, without a tolerance, so even the slightest movement
// counts as a change.
bool SameMatrix(const Matrix& a, const Matrix& b) {
    return std::equal(&a.m[0][0], &a.m[0][0] + 12, &b.m[0][0]);
}

}  // namespace

const MeshFilter* MeshRenderer::filter() const {
    return GetComponent<MeshFilter>();
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* f = filter();
    // Nothing to enclose: the box shrinks to a point at the object's position.
    if (!f || !f->mesh || f->mesh->vertices.empty()) {
        return {transform().position(), {}};
    }
    const Matrix& m = transform().localToWorld();
    const Bounds& local = f->mesh->bounds();
    Vector3 lo = local.min();
    Vector3 hi = local.max();
    Bounds box{m.MultiplyPoint(lo), {}};
    box.Encapsulate(m.MultiplyPoint({hi.x, lo.y, lo.z}));
    box.Encapsulate(m.MultiplyPoint({lo.x, hi.y, lo.z}));
    box.Encapsulate(m.MultiplyPoint({hi.x, hi.y, hi.z}));
    box.Encapsulate(m.MultiplyPoint({lo.x, lo.y, hi.z}));
    box.Encapsulate(m.MultiplyPoint({hi.x, hi.y, lo.z}));
    return box;
}

bool MeshRenderer::MeshChanged(const Mesh& mesh) const {
    const WorldVertices& v = vertices_;
    // The sizes catch a mesh refilled without MarkChanged before it reads out of range.
    return v.mesh != &mesh || v.revision != mesh.revision() ||
           v.vertexCount != mesh.vertices.size() || v.triangleIndexCount != mesh.triangles.size() ||
           v.uvCount != mesh.uv.size() || v.colorCount != mesh.colors.size();
}

// Compares the material's values, not its address, so editing a material in place is noticed and
// swapping it for one with equal values costs nothing. The texture is left out because Draw reads
// it afresh and the vertices do not depend on it.
bool MeshRenderer::PlacementChanged(const Matrix& localToWorld, const Material* material) const {
    const WorldVertices& v = vertices_;
    if (v.hasMaterial != (material != nullptr) || !SameMatrix(v.localToWorld, localToWorld)) {
        return true;
    }
    return material && (v.tint != material->color || v.uvScale != material->mainTextureScale ||
                        v.uvOffset != material->mainTextureOffset);
}

void MeshRenderer::Rebuild(const Mesh& mesh, const Matrix& localToWorld, const Material* material) {
    WorldVertices& cache = vertices_;
    // Has to be asked before the fields below are overwritten. The index check walks the whole
    // triangle list, so a mesh that merely moves keeps its earlier result.
    if (MeshChanged(mesh)) {
        cache.mesh = &mesh;
        cache.revision = mesh.revision();
        cache.vertexCount = mesh.vertices.size();
        cache.triangleIndexCount = mesh.triangles.size();
        cache.uvCount = mesh.uv.size();
        cache.colorCount = mesh.colors.size();
        cache.meshValid = mesh.IsValid();
    }
    cache.localToWorld = localToWorld;
    cache.hasMaterial = material != nullptr;
    cache.tint = material ? material->color : Color::White();
    cache.uvScale = material ? material->mainTextureScale : Vector2{1, 1};
    cache.uvOffset = material ? material->mainTextureOffset : Vector2{};

    // A list whose size differs from the vertex count is ignored as a whole, which also keeps the
    // loop from reading past its end.
    bool hasUv = mesh.uv.size() == mesh.vertices.size();
    bool hasColors = mesh.colors.size() == mesh.vertices.size();
    cache.vertices.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vertex& v = cache.vertices[i];
        v.position = localToWorld.MultiplyPoint(mesh.vertices[i]).xy();
        // Without mesh colours the vertex is white, and white times the tint is the tint.
        v.color = hasColors ? mesh.colors[i] * cache.tint : cache.tint;
        Vector2 uv = hasUv ? mesh.uv[i] : Vector2{};
        v.uv = material ? material->TransformUv(uv) : uv;
    }
}

void MeshRenderer::Draw(DrawList& list) {
    const MeshFilter* f = filter();
    if (!f || !f->mesh) {
        return;
    }
    const Mesh& mesh = *f->mesh;
    const Material* material = sharedMaterial().get();
    const Matrix& m = transform().localToWorld();
    // The first draw always rebuilds, since the empty cache holds a null mesh pointer.
    if (MeshChanged(mesh) || PlacementChanged(m, material)) {
        Rebuild(mesh, m, material);
    }
    // Tested after the rebuild, because that is what refreshes meshValid for a changed mesh.
    if (mesh.triangles.empty() || !vertices_.meshValid) {
        return;
    }
    const Texture* texture = material ? material->mainTexture.get() : nullptr;
    DrawItem item = MakeItem(texture);
    item.fringe = true;
    // Room for the cached vertices and the mesh's indices; the sizes agree because a changed
    // vertex or index count has just forced a rebuild.
    DrawList::Batch batch = list.Add(item, vertices_.vertices.size(), mesh.triangles.size());
    std::copy(vertices_.vertices.begin(), vertices_.vertices.end(), batch.vertices);
    std::copy(mesh.triangles.begin(), mesh.triangles.end(), batch.indices);
}

}  // namespace engine
