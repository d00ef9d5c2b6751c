#include "engine/anim/SkeletonGraphic.h"

#include "engine/anim/SkeletonSystem.h"

namespace engine {

void SkeletonGraphic::OnEnable() {
    engine().Module<SkeletonSystem>().Add(*this);
}

void SkeletonGraphic::OnDisable() {
    engine().Module<SkeletonSystem>().Remove(*this);
}

void SkeletonGraphic::BuildMesh(const Rect& /*rect*/, float /*pixelsPerUnit*/, UiMesh& mesh) {
    builtPose_ = poseCount();
    builtScale_ = scale;
    if (!hasSkeleton()) {
        return;
    }
    const SkeletonMesh& built = SkeletonPlayer::BuildMesh();
    for (const SkeletonMesh::Batch& batch : built.batches()) {
        mesh.BeginPart(batch.texture);
        for (uint32_t i = 0; i < batch.vertexCount; ++i) {
            const Vertex& v = built.vertices()[batch.firstVertex + i];
            mesh.AddVertex(v.position * scale, v.uv, v.color);
        }
        for (uint32_t i = 0; i + 2 < batch.indexCount; i += 3) {
            const int* t = &built.indices()[batch.firstIndex + i];
            mesh.AddTriangle(t[0], t[1], t[2]);
        }
    }
}

bool SkeletonGraphic::ChangedSinceBuild(float /*pixelsPerUnit*/) const {
    return poseCount() != builtPose_ || scale != builtScale_;
}

}  // namespace engine
