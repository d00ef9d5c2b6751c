#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const MeshFilter* MeshRenderer::filter() const {
    return GetComponent<MeshFilter>();
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* f = filter();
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

void MeshRenderer::Draw(DrawList& list) {
    const MeshFilter* f = filter();
    if (!f || !f->mesh) {
        return;
    }
    const Mesh& mesh = *f->mesh;
    if (mesh.triangles.empty() || !mesh.IsValid()) {
        return;
    }
    const Material* mat = sharedMaterial().get();
    Color tint = mat ? mat->color : Color::White();
    const Texture* texture = mat ? mat->mainTexture.get() : nullptr;
    bool hasUv = mesh.uv.size() == mesh.vertices.size();
    bool hasColors = mesh.colors.size() == mesh.vertices.size();

    const Matrix& m = transform().localToWorld();
    DrawList::Batch batch =
        list.Add(MakeItem(texture), mesh.vertices.size(), mesh.triangles.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vertex& v = batch.vertices[i];
        v.position = m.MultiplyPoint(mesh.vertices[i]).xy();
        v.color = hasColors ? mesh.colors[i] * tint : tint;
        Vector2 uv = hasUv ? mesh.uv[i] : Vector2{};
        v.uv = mat ? mat->TransformUv(uv) : uv;
    }
    std::copy(mesh.triangles.begin(), mesh.triangles.end(), batch.indices);
}

}  // namespace engine
