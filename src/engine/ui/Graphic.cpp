/*
 * Keeps a graphic's mesh in local space and copies it into the draw list when it is submitted.
 * Refresh rebuilds the mesh only on a change; Submit then applies the object's matrix and the
 * colour to the copy, so moving or fading a graphic needs no rebuild by itself.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    RectTransform* rt = rectTransform_.Get();
    if (!rt) {
        // A failed lookup is repeated on the next call, so a RectTransform added later is still
        // found.
        rt = GetComponent<RectTransform>();
        rectTransform_ = rt;
    }
    return rt;
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Canvas* c = t->GetComponent<Canvas>();
        if (c && c->enabled()) {
            return c;
        }
    }
    return nullptr;
}

void Graphic::Refresh(float pixelsPerUnit) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (dirty_ || r != builtRect_ || ChangedSinceBuild(pixelsPerUnit)) {
        mesh_.Clear();
        BuildMesh(r, pixelsPerUnit, mesh_);
        builtRect_ = r;
        dirty_ = false;
    }
}

const UiMesh& Graphic::mesh(float pixelsPerUnit) {
    Refresh(pixelsPerUnit);
    return mesh_;
}

void Graphic::Submit(DrawList& list, const DrawItem& base, float groupAlpha, float pixelsPerUnit) {
    Color c = color * tint;
    c.a *= groupAlpha;
    // Tested before Refresh, so a fully transparent graphic costs no rebuild; a pending change
    // waits until it is next visible.
    if (c.a <= 0) {
        return;
    }
    Refresh(pixelsPerUnit);
    const Matrix& m = transform().localToWorld();
    const auto& vertices = mesh_.vertices();
    const auto& indices = mesh_.indices();
    for (const UiMesh::Part& part : mesh_.parts()) {
        if (part.indexCount == 0) {
            continue;
        }
        // Parts can differ in texture, so each one becomes a draw item of its own.
        DrawItem item = base;
        item.texture = part.texture;
        DrawList::Batch batch = list.Add(item, part.vertexCount, part.indexCount);
        for (uint32_t i = 0; i < part.vertexCount; ++i) {
            const Vertex& v = vertices[part.firstVertex + i];
            batch.vertices[i] = {m.MultiplyPoint({v.position.x, v.position.y, 0}).xy(), v.color * c,
                                 v.uv};
        }
        for (uint32_t i = 0; i < part.indexCount; ++i) {
            batch.indices[i] = indices[part.firstIndex + i];
        }
    }
}

}  // namespace engine
