#include "engine/render/Mesh.h"

namespace engine {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    bounds_ = {vertices.front(), {}};
    for (const Vector3& v : vertices) {
        bounds_.Encapsulate(v);
    }
}

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    colors.clear();
    bounds_ = {};
}

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) {
        return false;
    }
    for (int index : triangles) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
