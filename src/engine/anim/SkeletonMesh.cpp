#include "engine/anim/SkeletonMesh.h"

#include <algorithm>
#include <limits>

#include "engine/render/Texture.h"

namespace engine {

void SkeletonMesh::ReserveFor(const SkeletonData& data) {
    size_t vertices = 0;
    size_t indices = 0;
    for (const SlotData& slot : data.slots) {
        size_t slotVertices = 0;
        size_t slotIndices = 0;
        for (const AttachmentData& attachment : slot.attachments) {
            slotVertices = std::max(slotVertices, attachment.vertices.size());
            slotIndices = std::max(slotIndices, attachment.indices.size());
        }
        vertices += slotVertices;
        indices += slotIndices;
    }
    vertices_.reserve(vertices);
    indices_.reserve(indices);
    batches_.reserve(data.slots.size());
}

void SkeletonMesh::Build(const Skeleton& skeleton, Color tint,
                         const std::vector<std::vector<std::shared_ptr<Texture>>>& textures) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    const SkeletonData& data = skeleton.data();
    // The first vertex replaces both corners of the box.
    constexpr float kFar = std::numeric_limits<float>::infinity();
    Vector2 lo{kFar, kFar};
    Vector2 hi{-kFar, -kFar};
    for (size_t s = 0; s < data.slots.size(); ++s) {
        const Skeleton::Slot& slot = skeleton.slots()[s];
        const AttachmentData* attachment = skeleton.CurrentAttachment(static_cast<int>(s));
        if (!attachment || attachment->indices.empty()) {
            continue;
        }
        const Texture* texture = nullptr;
        if (!attachment->texture.empty()) {
            texture = textures[s][static_cast<size_t>(slot.attachment)].get();
            if (!texture) {
                continue;
            }
        }
        Color color = tint * slot.color;
        if (color.a <= 0) {
            continue;
        }
        if (batches_.empty() || batches_.back().texture != texture || !texture) {
            batches_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0,
                                static_cast<uint32_t>(indices_.size()), 0});
        }
        Batch& batch = batches_.back();
        uint32_t base = static_cast<uint32_t>(vertices_.size()) - batch.firstVertex;
        // Sprite uv are fractions of the attachment's region; the draw list wants the texture's.
        Rect region = attachment->region;
        Vector2 texel{1, 1};
        if (texture) {
            texel = {1.0f / static_cast<float>(texture->width()),
                     1.0f / static_cast<float>(texture->height())};
            if (region.width <= 0 || region.height <= 0) {
                region = {0, 0, static_cast<float>(texture->width()),
                          static_cast<float>(texture->height())};
            }
        }
        const Affine2 world = skeleton.bones()[static_cast<size_t>(data.slots[s].bone)].world;
        // White times a colour is that colour to the bit: most slots skip the product.
        const bool tinted = !(color == Color::White());
        const size_t first = vertices_.size();
        vertices_.resize(first + attachment->vertices.size());
        Vertex* out = vertices_.data() + first;
        for (const Vertex& v : attachment->vertices) {
            Vector2 p = world.Apply(v.position);
            Vector2 uv = texture ? Vector2{(region.x + v.uv.x * region.width) * texel.x,
                                           (region.y + v.uv.y * region.height) * texel.y}
                                 : v.uv;
            *out++ = {p, tinted ? color * v.color : v.color, uv};
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // Indices count from the batch's first vertex: its first attachment keeps its own.
        const auto& from = attachment->indices;
        const size_t firstIndex = indices_.size();
        indices_.insert(indices_.end(), from.begin(), from.end());
        if (base != 0) {
            for (auto it = indices_.begin() + static_cast<std::ptrdiff_t>(firstIndex);
                 it != indices_.end(); ++it) {
                *it += static_cast<int>(base);
            }
        }
        batch.vertexCount += static_cast<uint32_t>(attachment->vertices.size());
        batch.indexCount += static_cast<uint32_t>(attachment->indices.size());
    }
    bounds_ = vertices_.empty() ? Rect{} : Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
