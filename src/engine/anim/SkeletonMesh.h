#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture;

// The triangles of a posed skeleton in its own space, in draw order, split into runs that
// share a texture. Each slot of vector shapes is a run of its own: the edge fringe drawn after
// a run would otherwise lie over the slots in front of it. Buffers keep their size, so
// rebuilding the same skeleton every frame allocates nothing, and a slot whose attachment, bone
// and colour are as at the last build keeps the vertices it wrote then.
class SkeletonMesh {
public:
    struct Batch {
        const Texture* texture = nullptr;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;  // indices count from the batch's first vertex
    };

    // Rebuilds from the skeleton's current world transforms. Every vertex colour is the
    // attachment's times its slot's times `tint`. `textures` holds, for each slot, one texture
    // per attachment (null where none loaded); a sprite without one is skipped.
    void Build(const Skeleton& skeleton, Color tint,
               const std::vector<std::vector<std::shared_ptr<Texture>>>& textures);
    // Makes room for the largest mesh the skeleton can show (every slot with its largest
    // attachment, each in a batch of its own), so no frame's Build grows a buffer.
    void ReserveFor(const SkeletonData& data);

    std::span<const Vertex> vertices() const { return {vertices_.data(), vertexCount_}; }
    // Int, as the draw list's, so a batch's indices are copied as one block.
    std::span<const int> indices() const { return {indices_.data(), indexCount_}; }
    const std::vector<Batch>& batches() const { return batches_; }
    // The box around every vertex of the last build; empty (zero size at the origin) for none.
    Rect bounds() const { return bounds_; }
    // How many vertices and indices a build may fill without growing a buffer.
    size_t vertexRoom() const { return vertices_.capacity(); }
    size_t indexRoom() const { return indices_.capacity(); }

private:
    // What a slot's vertices and indices were last written from, and where.
    struct Written {
        const AttachmentData* attachment = nullptr;  // null: not written at the last build
        const Texture* texture = nullptr;
        Affine2 world;
        Color color;
        size_t firstVertex = 0;
        size_t firstIndex = 0;
        uint32_t base = 0;
        Vector2 lo, hi;  // the box round its vertices
    };

    // The arenas keep their largest size; only the first counts are the last build's.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    size_t vertexCount_ = 0;
    size_t indexCount_ = 0;
    std::vector<Batch> batches_;
    std::vector<Written> written_;  // one a slot
    const SkeletonData* writtenFor_ = nullptr;
    Rect bounds_;
};

}  // namespace engine
