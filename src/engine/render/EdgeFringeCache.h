#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/EdgeFringe.h"

namespace engine {

// Adds the fringes of a frame's items to its draw list. The outline of an item is found again
// only when its triangles are new or no longer meet where they did (see EdgeFringe): a still or
// only moving item is matched by its triangle list to the same item of the last frame and pays
// a linear pass. Storage is reused: a warm cache allocates nothing.
class EdgeFringeCache {
public:
    // How an item is seen: the fringe's width (none for 0) and the world area in view.
    struct View {
        float width = 0;
        Rect visible = EdgeFringe::Everywhere();
    };
    // For every item gathered before the call that asks for a fringe, adds one drawn right
    // after it, as `viewOf(item)` says.
    template <class ViewOf>
    void AddTo(DrawList& list, ViewOf&& viewOf);

    // Makes the next AddTo leave room for as many outlines again as that frame keeps.
    void MakeRoomAfterNext() { makeRoom_ = true; }
    // Heap bytes held.
    size_t bytes() const {
        return fringes_.bytes() + entries_.capacity() * sizeof(Entry) +
               requests_.capacity() * sizeof(Request);
    }

private:
    struct Entry {
        uint64_t key = 0;       // of the triangle list
        uint32_t repeat = 0;    // how many of the frame's earlier items had the same list
        uint32_t source = 0;    // of the item it was last taken for
        bool hit = false;       // wanted by an item this frame
        bool fresh = false;     // taken for a new triangle list, not analysed yet
        bool changing = false;  // and the list is its source's new one
        uint32_t outline = 0;   // in fringes_
    };
    struct Request {
        uint32_t item;
        uint64_t key;
        uint32_t repeat;
        View view;
        int entry;  // -1 until an entry holds its outline
    };

    static uint64_t KeyOf(const DrawList& list, uint32_t item);
    void Collect(const DrawList& list, uint32_t item, const View& view);
    // The entry a new triangle list of `need` indices from `source` takes over.
    size_t SpareFor(uint32_t source, size_t need);
    void Emit(DrawList& list);

    EdgeFringe fringes_;
    std::vector<Entry> entries_;
    std::vector<Request> requests_;
    bool makeRoom_ = false;
};

template <class ViewOf>
void EdgeFringeCache::AddTo(DrawList& list, ViewOf&& viewOf) {
    requests_.clear();
    const auto gathered = static_cast<uint32_t>(list.size());
    for (uint32_t i = 0; i < gathered; ++i) {
        if (list.items()[i].fringe) {
            Collect(list, i, viewOf(list.items()[i]));
        }
    }
    Emit(list);
}

}  // namespace engine
