/*
 * Turns a posed skeleton into one vertex array, one index array and a list of texture batches,
 * rewriting only the slots that changed since the last build. Slots are walked in order with
 * running vertex and index counts, so where a slot lands depends on what the slots before it took.
 * Each slot has a record of what it was last written from, where, and the box round the result; a
 * full match skips the write. ReserveFor only sets capacity, as Build grows the buffers itself
 * when they are short.
 */
#include "engine/anim/SkeletonMesh.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/render/Texture.h"

namespace engine {

// A slot shows one attachment at a time, so it needs room for its largest, not for their sum. With
// attachments of 4 and 12 vertices in one slot and 8 in the next, 12 + 8 = 20 vertices are
// reserved. Vertices and indices are maximised apart, since different attachments may lead in
// each.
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
    batches_.clear();
    const SkeletonData& data = skeleton.data();
    // The records point into one skeleton's data and are indexed by its slots. Other data or
    // another slot count blanks them all, so every visible slot is written afresh.
    if (writtenFor_ != &data || written_.size() != data.slots.size()) {
        written_.assign(data.slots.size(), Written{});
        writtenFor_ = &data;
    }
    size_t vertexCount = 0;
    size_t indexCount = 0;
    // The first vertex replaces both corners of the box.
    constexpr float kFar = std::numeric_limits<float>::infinity();
    Vector2 lo{kFar, kFar};
    Vector2 hi{-kFar, -kFar};
    for (size_t s = 0; s < data.slots.size(); ++s) {
        Written& written = written_[s];
        const Skeleton::Slot& slot = skeleton.slots()[s];
        const AttachmentData* attachment = skeleton.CurrentAttachment(static_cast<int>(s));
        if (!attachment || attachment->indices.empty()) {
            // A slot left out takes no room, so later slots may write over its old range. Were the
            // record kept, the slot could return at the same place, match it, and show another
            // slot's vertices.
            written.attachment = nullptr;
            continue;
        }
        const Texture* texture = nullptr;
        if (!attachment->texture.empty()) {
            texture = textures[s][static_cast<size_t>(slot.attachment)].get();
            if (!texture) {
                written.attachment = nullptr;
                continue;
            }
        }
        Color color = tint * slot.color;
        // A fully transparent slot is treated like a hidden one: it adds no vertices, no batch and
        // nothing to the bounds.
        if (color.a <= 0) {
            written.attachment = nullptr;
            continue;
        }
        // Neighbouring slots merge only when they share a non-null texture. Slots with textures A,
        // A, none, none, A give four batches: the first two join, each untextured one stands
        // alone, and the last A starts anew because the batch before it has no texture.
        if (batches_.empty() || batches_.back().texture != texture || !texture) {
            batches_.push_back({texture, static_cast<uint32_t>(vertexCount), 0,
                                static_cast<uint32_t>(indexCount), 0});
        }
        Batch& batch = batches_.back();
        // The number of vertices already in this batch. If the batch starts at vertex 10 and holds
        // 4, `base` is 4 and the attachment's index 2 is stored as 6.
        const uint32_t base = static_cast<uint32_t>(vertexCount) - batch.firstVertex;
        const size_t first = vertexCount;
        const size_t firstIndex = indexCount;
        // The counts move on before the reuse check, so a slot that keeps its old vertices still
        // claims its range and is counted in its batch.
        vertexCount += attachment->vertices.size();
        indexCount += attachment->indices.size();
        batch.vertexCount += static_cast<uint32_t>(attachment->vertices.size());
        batch.indexCount += static_cast<uint32_t>(attachment->indices.size());
        const Affine2& world = skeleton.bones()[static_cast<size_t>(data.slots[s].bone)].world;
        // The indices depend only on the attachment and where it goes; the vertices on its bone
        // and colour too, compared by their bits: what is written from them is then the same.
        const bool sameIndices = written.attachment == attachment &&
                                 written.firstIndex == firstIndex && written.base == base;
        // Earlier slots end at `first` in this build, so they cannot have overwritten a range that
        // still starts there. When only the bone or colour changed, this test fails but
        // `sameIndices` holds, and just the vertices are redone.
        if (sameIndices && written.texture == texture && written.firstVertex == first &&
            std::memcmp(&written.world, &world, sizeof(world)) == 0 &&
            std::memcmp(&written.color, &color, sizeof(color)) == 0) {
            // The bounds start from nothing at every build, so a reused slot must add its stored
            // box.
            lo = {std::min(lo.x, written.lo.x), std::min(lo.y, written.lo.y)};
            hi = {std::max(hi.x, written.hi.x), std::max(hi.y, written.hi.y)};
            continue;
        }
        written = {attachment, texture, world,        color,         first,
                   firstIndex, base,    {kFar, kFar}, {-kFar, -kFar}};
        // The arrays grow but never shrink, and resizing keeps what earlier slots hold. The write
        // pointers are taken afterwards because growing may move the storage.
        if (vertices_.size() < vertexCount) {
            vertices_.resize(vertexCount);
        }
        if (indices_.size() < indexCount) {
            indices_.resize(indexCount);
        }
        // Sprite uv are fractions of the attachment's region; the draw list wants the texture's.
        Rect region = attachment->region;
        Vector2 texel{1, 1};
        if (texture) {
            texel = {1.0f / static_cast<float>(texture->width()),
                     1.0f / static_cast<float>(texture->height())};
            // A region without a size stands for the whole image. Otherwise, with x 64 and width
            // 32 in a texture 256 wide, a u of 0.5 becomes (64 + 16) / 256 = 0.3125.
            if (region.width <= 0 || region.height <= 0) {
                region = {0, 0, static_cast<float>(texture->width()),
                          static_cast<float>(texture->height())};
            }
        }
        // White times a colour is that colour to the bit: most slots skip the product.
        const bool tinted = !(color == Color::White());
        Vertex* out = vertices_.data() + first;
        Vector2 slotLo = written.lo;
        Vector2 slotHi = written.hi;
        auto place = [&world, &slotLo, &slotHi](Vector2 position) {
            Vector2 p = world.Apply(position);
            slotLo = {std::min(slotLo.x, p.x), std::min(slotLo.y, p.y)};
            slotHi = {std::max(slotHi.x, p.x), std::max(slotHi.y, p.y)};
            return p;
        };
        if (!texture && !tinted) {
            // Most slots: a vector shape in its own colours keeps all but the position.
            for (const Vertex& v : attachment->vertices) {
                *out = v;
                out->position = place(v.position);
                ++out;
            }
        } else {
            for (const Vertex& v : attachment->vertices) {
                Vector2 uv = texture ? Vector2{(region.x + v.uv.x * region.width) * texel.x,
                                               (region.y + v.uv.y * region.height) * texel.y}
                                     : v.uv;
                *out++ = {place(v.position), tinted ? color * v.color : v.color, uv};
            }
        }
        written.lo = slotLo;
        written.hi = slotHi;
        lo = {std::min(lo.x, slotLo.x), std::min(lo.y, slotLo.y)};
        hi = {std::max(hi.x, slotHi.x), std::max(hi.y, slotHi.y)};
        if (sameIndices) {
            continue;
        }
        // Indices count from the batch's first vertex: its first attachment keeps its own.
        const auto& from = attachment->indices;
        int* to = indices_.data() + firstIndex;
        const int shift = static_cast<int>(base);
        for (size_t i = 0; i < from.size(); ++i) {
            to[i] = static_cast<int>(from[i]) + shift;
        }
    }
    vertexCount_ = vertexCount;
    indexCount_ = indexCount;
    // Without vertices the corners are still infinite, so an empty box is stored instead.
    bounds_ = vertexCount == 0 ? Rect{} : Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
