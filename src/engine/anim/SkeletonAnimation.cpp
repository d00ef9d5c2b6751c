#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>

#include "engine/anim/SkeletonSystem.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

void SkeletonAnimation::OnEnable() {
    engine().Module<SkeletonSystem>().Add(*this);
}

void SkeletonAnimation::OnDisable() {
    engine().Module<SkeletonSystem>().Remove(*this);
}

Bounds SkeletonAnimation::bounds() const {
    Rect r = mesh().bounds();
    const Matrix& m = transform().localToWorld();
    Bounds box{m.MultiplyPoint({r.x, r.y, 0}), {}};
    box.Encapsulate(m.MultiplyPoint({r.xMax(), r.y, 0}));
    box.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMax(), 0}));
    box.Encapsulate(m.MultiplyPoint({r.x, r.yMax(), 0}));
    return box;
}

void SkeletonAnimation::Draw(DrawList& list) {
    if (!hasSkeleton()) {
        return;
    }
    const Material* material = sharedMaterial().get();
    const SkeletonMesh& built = BuildMesh(material ? material->color : Color::White());
    // MultiplyPoint inline for the mesh's z = 0 plane, summed in its order (its z term adds a
    // zero), so every position is the same to the bit; the call per vertex was most of the cost.
    const Matrix& m = transform().localToWorld();
    const float xx = m.m[0][0], xy = m.m[0][1], xt = m.m[0][3];
    const float yx = m.m[1][0], yy = m.m[1][1], yt = m.m[1][3];
    for (const SkeletonMesh::Batch& batch : built.batches()) {
        DrawItem item = MakeItem(batch.texture);
        // Vector shapes have their edges in their triangles; a sprite's are in its picture.
        item.fringe = batch.texture == nullptr;
        DrawList::Batch out = list.Add(item, batch.vertexCount, batch.indexCount);
        const Vertex* from = built.vertices().data() + batch.firstVertex;
        for (uint32_t i = 0; i < batch.vertexCount; ++i) {
            const Vector2 p = from[i].position;
            out.vertices[i] = {
                {xx * p.x + xy * p.y + xt, yx * p.x + yy * p.y + yt}, from[i].color, from[i].uv};
        }
        std::copy_n(built.indices().begin() + batch.firstIndex, batch.indexCount, out.indices);
    }
}

bool SkeletonAnimation::FindBoneWorldPosition(std::string_view bone, Vector3& out) const {
    if (!hasSkeleton()) {
        return false;
    }
    const Skeleton::Bone* found = skeleton().FindBone(bone);
    if (!found) {
        return false;
    }
    out = transform().TransformPoint(Vector3(found->world.translation()));
    return true;
}

}  // namespace engine
