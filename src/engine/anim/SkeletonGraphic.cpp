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
    // A figure's first build takes room for just its own triangles (the store holds many).
    mesh.Reserve(built.vertices().size(), built.indices().size(), built.batches().size());
    // The interface draws no fringe: runs of one texture go into one part.
    const Texture* partTexture = nullptr;
    for (size_t b = 0; b < built.batches().size(); ++b) {
        const SkeletonMesh::Batch& batch = built.batches()[b];
        if (b == 0 || batch.texture != partTexture) {
            mesh.BeginPart(batch.texture);
            partTexture = batch.texture;
        }
        int base = 0;
        for (uint32_t i = 0; i < batch.vertexCount; ++i) {
            const Vertex& v = built.vertices()[batch.firstVertex + i];
            int index = mesh.AddVertex(v.position * scale, v.uv, v.color);
            base = i == 0 ? index : base;
        }
        for (uint32_t i = 0; i + 2 < batch.indexCount; i += 3) {
            const int* t = &built.indices()[batch.firstIndex + i];
            mesh.AddTriangle(base + t[0], base + t[1], base + t[2]);
        }
    }
}

bool SkeletonGraphic::ChangedSinceBuild(float /*pixelsPerUnit*/) const {
    return poseCount() != builtPose_ || scale != builtScale_;
}

}  // namespace engine
