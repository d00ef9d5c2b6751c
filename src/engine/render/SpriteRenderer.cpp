/*
 * Turns a sprite into four world-space vertices with one shared tint. bounds() and Draw() take the
 * corners from the same helper and put them through the same matrix, so the box fits what is
 * drawn, flips included. Both check for a missing sprite first, because the helper dereferences
 * it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

// Corners counter-clockwise from the bottom-left of the picture. A flip mirrors them about
// the pivot, so the picture turns over in place around the object's origin.
void LocalCorners(const Sprite& sprite, bool flipX, bool flipY, Vector3 out[4]) {
    Rect r = sprite.localRect();
    // With width 2 and pivot x 0.25 the sides lie at -0.5 and 1.5; flipX moves them to 0.5 and
    // -1.5.
    float sx = flipX ? -1.0f : 1.0f;
    float sy = flipY ? -1.0f : 1.0f;
    out[0] = {r.x * sx, r.y * sy, 0};
    out[1] = {r.xMax() * sx, r.y * sy, 0};
    out[2] = {r.xMax() * sx, r.yMax() * sy, 0};
    out[3] = {r.x * sx, r.yMax() * sy, 0};
}

}  // namespace

Bounds SpriteRenderer::bounds() const {
    if (!sprite) {
        return {transform().position(), {}};
    }
    Vector3 corners[4];
    LocalCorners(*sprite, flipX, flipY, corners);
    const Matrix& m = transform().localToWorld();
    Bounds box{m.MultiplyPoint(corners[0]), {}};
    for (int i = 1; i < 4; ++i) {
        box.Encapsulate(m.MultiplyPoint(corners[i]));
    }
    return box;
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite) {
        return;
    }
    const Material* mat = sharedMaterial().get();
    Color tint = mat ? color * mat->color : color;
    Vector3 corners[4];
    LocalCorners(*sprite, flipX, flipY, corners);
    Rect uv = sprite->uvRect();
    // Same corner order as LocalCorners and unaffected by the flips: only the positions move,
    // which mirrors the picture.
    const Vector2 uvs[4] = {
        {uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};

    const Matrix& m = transform().localToWorld();
    Vertex* v = list.AddQuad(MakeItem(sprite->texture().get()));
    for (int i = 0; i < 4; ++i) {
        v[i] = {m.MultiplyPoint(corners[i]).xy(), tint, uvs[i]};
    }
}

}  // namespace engine
