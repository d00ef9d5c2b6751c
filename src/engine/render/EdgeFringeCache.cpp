#include "engine/render/EdgeFringeCache.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Capacity.h"

namespace engine {

namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void Mix(uint64_t& hash, uint64_t word) {
    hash = (hash ^ word) * kFnvPrime;
}

}  // namespace

uint64_t EdgeFringeCache::KeyOf(const DrawList& list, uint32_t item) {
    const DrawItem& d = list.items()[item];
    const int* indices = list.indices().data() + d.firstIndex;
    // Two indices a word in four lanes of their own: the multiplications of one lane need not
    // wait for another's, and a list of thousands of indices is hashed every frame.
    uint64_t lanes[4] = {kFnvOffset, kFnvOffset + 1, kFnvOffset + 2, kFnvOffset + 3};
    uint32_t i = 0;
    for (; i + 8 <= d.indexCount; i += 8) {
        uint64_t words[4];
        std::memcpy(words, indices + i, sizeof(words));
        Mix(lanes[0], words[0]);
        Mix(lanes[1], words[1]);
        Mix(lanes[2], words[2]);
        Mix(lanes[3], words[3]);
    }
    uint64_t hash = lanes[0];
    for (; i < d.indexCount; ++i) {
        Mix(hash, static_cast<uint32_t>(indices[i]));
    }
    Mix(hash, lanes[1]);
    Mix(hash, lanes[2]);
    Mix(hash, lanes[3]);
    Mix(hash, d.vertexCount);
    Mix(hash, d.indexCount);
    return hash;
}

void EdgeFringeCache::Collect(const DrawList& list, uint32_t item, const View& view) {
    const DrawItem& d = list.items()[item];
    if (!d.fringe || d.space != DrawSpace::World || d.indexCount == 0 || !(view.width > 0)) {
        return;
    }
    uint64_t key = KeyOf(list, item);
    // Items with the same triangle list (every quad) each keep their own outline.
    auto repeat = static_cast<uint32_t>(std::count_if(
        requests_.begin(), requests_.end(), [key](const Request& r) { return r.key == key; }));
    requests_.push_back({item, key, repeat, view, -1});
}

size_t EdgeFringeCache::SpareFor(uint32_t source, size_t need) {
    // A spare that holds the mesh without growing, its own source's first (a body stretching
    // takes back its last frame's), then the tightest, so large spares stay for large meshes;
    // only when none fits, its own or the largest, which grows.
    auto better = [this, source, need](const Entry& e, const Entry& than) {
        const size_t room = fringes_.room(e.outline);
        const size_t thanRoom = fringes_.room(than.outline);
        bool fits = room >= need;
        if (fits != (thanRoom >= need)) {
            return fits;
        }
        bool own = source != 0 && e.source == source;
        if (own != (source != 0 && than.source == source)) {
            return own;
        }
        return fits ? room < thanRoom : room > thanRoom;
    };
    auto spare = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!it->hit && (spare == entries_.end() || better(*it, *spare))) {
            spare = it;
        }
    }
    if (spare == entries_.end()) {
        spare = entries_.emplace(entries_.end());
        spare->outline = fringes_.Add();
    }
    return static_cast<size_t>(spare - entries_.begin());
}

void EdgeFringeCache::Emit(DrawList& list) {
    for (Entry& entry : entries_) {
        entry.hit = false;
    }
    for (Request& r : requests_) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&r](const Entry& e) {
            return e.key == r.key && e.repeat == r.repeat;
        });
        if (it != entries_.end()) {
            r.entry = static_cast<int>(it - entries_.begin());
            it->hit = true;
        }
    }
    // A new triangle list takes over the outline of one no item wants any more.
    for (Request& r : requests_) {
        if (r.entry >= 0) {
            continue;
        }
        const DrawItem& item = list.items()[r.item];
        const size_t taken = SpareFor(item.source, item.indexCount);  // may add an entry
        auto spare = entries_.begin() + static_cast<std::ptrdiff_t>(taken);
        spare->key = r.key;
        spare->repeat = r.repeat;
        spare->changing = item.source != 0 && spare->source == item.source;
        spare->source = item.source;
        spare->hit = true;
        spare->fresh = true;
        r.entry = static_cast<int>(spare - entries_.begin());
    }
    for (const Request& r : requests_) {
        Entry& entry = entries_[static_cast<size_t>(r.entry)];
        DrawItem edge = list.items()[r.item];
        const Vertex* vertices = list.vertices().data() + edge.firstVertex;
        if (entry.fresh || !fringes_.Holds(entry.outline, vertices)) {
            fringes_.Analyse(entry.outline, vertices, list.indices().data() + edge.firstIndex,
                             edge.indexCount, entry.fresh && entry.changing);
            entry.fresh = false;
        }
        size_t shown = fringes_.Place(entry.outline, vertices, r.view.width, r.view.visible);
        if (shown == 0) {
            continue;
        }
        const uint32_t firstVertex = edge.firstVertex;
        edge.fringe = false;
        DrawList::Batch batch = list.AddAfter(r.item, edge, 4 * shown, 6 * shown);
        // Adding may have moved the list's vertices.
        fringes_.Write(entry.outline, list.vertices().data() + firstVertex, batch.vertices,
                       batch.indices);
    }
    if (makeRoom_) {
        fringes_.MakeRoom();
        // Entries and requests too: more fringed meshes on screen later (a tree's branches)
        // then find their places kept.
        ReserveGrowing(entries_, 2 * entries_.size());
        ReserveGrowing(requests_, 2 * requests_.size());
        makeRoom_ = false;
    }
}

}  // namespace engine
