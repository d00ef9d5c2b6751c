/*
 * Keeps a polygon outline together with the triangle indices made from it, and maps the outline
 * through the object's transform for queries, bounds and drawing. Both lists change only in
 * SetVertices, so the indices always belong to the current outline.
 */
#include "engine/shapes/Shape2D.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/shapes/Triangulator.h"

namespace engine {

void Shape2D::SetVertices(std::vector<Vector2> vertices) {
    vertices_ = std::move(vertices);
    Triangulator::Reused().Triangulate(vertices_, triangles_);
}

// An index out of range makes at() throw std::out_of_range; a negative one turns into a huge
// size_t and is caught as well.
Vector3 Shape2D::WorldVertex(int index) const {
    return transform().TransformPoint(Vector3(vertices_.at(static_cast<size_t>(index))));
}

void Shape2D::GetWorldVertices(std::vector<Vector3>& out) const {
    out.clear();
    out.reserve(vertices_.size());
    const Matrix& m = transform().localToWorld();
    for (Vector2 v : vertices_) {
        out.push_back(m.MultiplyPoint(Vector3(v)));
    }
}

Bounds Shape2D::bounds() const {
    if (vertices_.empty()) {
        return {transform().position(), {}};
    }
    const Matrix& m = transform().localToWorld();
    Bounds box{m.MultiplyPoint(Vector3(vertices_[0])), {}};
    for (Vector2 v : vertices_) {
        box.Encapsulate(m.MultiplyPoint(Vector3(v)));
    }
    return box;
}

void Shape2D::Draw(DrawList& list) {
    const Material* material = sharedMaterial().get();
    Color color = material ? fillColor * material->color : fillColor;
    // Alpha is tested on the tinted colour, so the material counts too. An outline that gave no
    // triangles adds no batch.
    if (triangles_.empty() || color.a <= 0) {
        return;
    }
    const Matrix& m = transform().localToWorld();
    DrawItem item = MakeItem(nullptr);
    item.fringe = true;
    DrawList::Batch batch = list.Add(item, vertices_.size(), triangles_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        batch.vertices[i] = {m.MultiplyPoint(Vector3(vertices_[i])).xy(), color, {}};
    }
    for (size_t i = 0; i < triangles_.size(); ++i) {
        batch.indices[i] = static_cast<uint32_t>(triangles_[i]);
    }
}

}  // namespace engine
