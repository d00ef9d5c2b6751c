/*
 * Gathers a frame's draw items, with their geometry in two shared arenas, and works out a draw
 * order without moving the items. Each add appends an item and hands back pointers into the arenas
 * for the caller to fill. Sort then builds one key per item, sorts the keys and writes the item
 * indices to order_, so an item's index stays good until Clear.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/SortingLayers.h"

namespace engine {

namespace {

// Makes `arena` at least `size` long, doubling so that growing costs little over a frame.
template <class T>
void GrowTo(std::vector<T>& arena, size_t size) {
    if (arena.size() < size) {
        arena.resize(std::max(size, arena.size() * 2));
    }
}

}  // namespace

void DrawList::Clear() {
    items_.clear();
    // source_ is left alone, so items added after a Clear still carry the last source set.
    vertexCount_ = 0;
    indexCount_ = 0;
    order_.clear();
}

void DrawList::Reserve(size_t items, size_t vertexCount, size_t indexCount) {
    items_.reserve(items);
    keys_.reserve(items);
    order_.reserve(items);
    // Exactly: growing by resize alone would double the arenas.
    if (vertices_.size() < vertexCount) {
        vertices_.reserve(vertexCount);
        vertices_.resize(vertexCount);
    }
    if (indices_.size() < indexCount) {
        indices_.reserve(indexCount);
        indices_.resize(indexCount);
    }
}

DrawList::Batch DrawList::Add(const DrawItem& item, size_t vertexCount, size_t indexCount) {
    DrawItem& added = items_.emplace_back(item);
    // Ranges start at the counts before this item is added: after a lone quad, the next item gets
    // firstVertex 4 and firstIndex 6.
    added.firstVertex = static_cast<uint32_t>(vertexCount_);
    added.vertexCount = static_cast<uint32_t>(vertexCount);
    added.firstIndex = static_cast<uint32_t>(indexCount_);
    added.indexCount = static_cast<uint32_t>(indexCount);
    added.follows = DrawItem::kNoItem;
    added.source = source_;
    vertexCount_ += vertexCount;
    indexCount_ += indexCount;
    GrowTo(vertices_, vertexCount_);
    GrowTo(indices_, indexCount_);
    // Taken only after both arenas have grown, since growing may move them.
    return {vertices_.data() + added.firstVertex, indices_.data() + added.firstIndex};
}

DrawList::Batch DrawList::AddAfter(uint32_t parent, const DrawItem& item, size_t vertexCount,
                                   size_t indexCount) {
    Batch batch = Add(item, vertexCount, indexCount);
    // Set after Add, which resets follows to kNoItem.
    items_.back().follows = parent;
    return batch;
}

Vertex* DrawList::AddQuad(const DrawItem& item) {
    Batch batch = Add(item, 4, 6);
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    std::copy(quad, quad + 6, batch.indices);
    return batch.vertices;
}

void DrawList::Sort(const SortingLayers& layers) {
    keys_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        // Doubling leaves an odd slot after each item for its followers: if item 2 follows item 0,
        // items 0, 1, 2 get 0, 2, 1 and draw as 0, 2, 1. Layer, order and depth compare first, so
        // a follower must share its parent's.
        uint64_t sequence =
            item.follows == DrawItem::kNoItem ? uint64_t{2} * i : uint64_t{2} * item.follows + 1;
        keys_.push_back({layers.RankOf(item.sortingLayer), item.sortingOrder, item.depth, sequence,
                         static_cast<uint32_t>(i)});
    }
    // std::sort with the insertion order as the last key is stable and, unlike
    // std::stable_sort, needs no scratch buffer.
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        if (a.sequence != b.sequence) {
            return a.sequence < b.sequence;
        }
        // Followers of one parent share a sequence, so the order added decides.
        return a.item < b.item;
    });
    order_.clear();
    for (const SortKey& key : keys_) {
        order_.push_back(key.item);
    }
}

}  // namespace engine
