#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/Vertex.h"

namespace engine {

class SortingLayers;

// The frame's triangles. Renderers add items each frame; Sort orders them for drawing. All
// storage is kept between frames, so a warm scene adds and sorts without allocating.
class DrawList {
public:
    // Where an added item's geometry goes. Write `vertexCount` vertices and `indexCount`
    // indices (three per triangle, counting from the item's own first vertex, 0) before the
    // next Add: a later Add may move the arenas.
    struct Batch {
        Vertex* vertices = nullptr;
        int* indices = nullptr;
    };

    // Forgets every item; keeps the storage.
    void Clear();
    // Leaves room for frames of up to this many items, vertices and indices, so they add and
    // sort without allocating; never shrinks.
    void Reserve(size_t items, size_t vertexCount, size_t indexCount);
    // Heap bytes held.
    size_t bytes() const {
        return items_.capacity() * sizeof(DrawItem) + vertices_.capacity() * sizeof(Vertex) +
               indices_.capacity() * sizeof(int) + keys_.capacity() * sizeof(SortKey) +
               order_.capacity() * sizeof(uint32_t);
    }
    // Adds an item with room for its geometry. The item's range fields are set here.
    Batch Add(const DrawItem& item, size_t vertexCount, size_t indexCount);
    // The source given to the items added from now on (DrawItem::source).
    void SetSource(uint32_t source) { source_ = source; }
    // As Add, for an item drawn right after the item at `parent` (which must not follow
    // another), whatever was added between them.
    Batch AddAfter(uint32_t parent, const DrawItem& item, size_t vertexCount, size_t indexCount);
    // Adds a quad of four vertices (in order around it) as two triangles.
    Vertex* AddQuad(const DrawItem& item);

    // Orders the items for drawing: sorting layer rank, sorting order, depth far to near, then
    // the order they were added in.
    void Sort(const SortingLayers& layers);

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // The items in the order they were added.
    const std::vector<DrawItem>& items() const { return items_; }
    // Item indices in draw order; valid after Sort until the next Add or Clear.
    const std::vector<uint32_t>& order() const { return order_; }
    std::span<const Vertex> vertices() const { return {vertices_.data(), vertexCount_}; }
    std::span<const int> indices() const { return {indices_.data(), indexCount_}; }

private:
    struct SortKey {
        int rank;
        int order;
        float depth;
        uint64_t sequence;  // the order added, with followers right after their parent
        uint32_t item;
    };

    std::vector<DrawItem> items_;
    uint32_t source_ = 0;
    // The arenas keep their largest size; only the first counts are this frame's, so a warm
    // frame writes each vertex once instead of clearing it first.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    size_t vertexCount_ = 0;
    size_t indexCount_ = 0;
    std::vector<SortKey> keys_;
    std::vector<uint32_t> order_;
};

}  // namespace engine
