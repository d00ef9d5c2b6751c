#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

namespace {

// Shared by every mesh, so a renderer that compares stamps cannot mistake a new mesh at the
// address of a destroyed one for the mesh it drew.
std::atomic<uint64_t> nextRevision{1};

}  // namespace

Mesh::Mesh() : revision_(nextRevision.fetch_add(1, std::memory_order_relaxed)) {}

void Mesh::MarkChanged() {
    revision_ = nextRevision.fetch_add(1, std::memory_order_relaxed);
}

void Mesh::RecalculateBounds() {
    MarkChanged();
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
    MarkChanged();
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
