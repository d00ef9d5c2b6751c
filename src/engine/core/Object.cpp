/*
 * Keeps the table of slots through which ids find live objects. Construction takes a slot and
 * copies its generation into the id; destruction empties the slot, raises the generation and
 * queues the slot for reuse. Object::Resolve reads the same table through a cached pointer and
 * count, which must follow every growth.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Objects are only created and destroyed on the main thread, so the registry needs no lock.
struct Registry {
    std::vector<detail::ObjectSlot> slots = std::vector<detail::ObjectSlot>(1);
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
        // Growing may move the slots, so the cached pointer is renewed here; reusing a free slot
        // moves nothing.
        slots_ = r.slots.data();
        slotCount_ = static_cast<uint32_t>(r.slots.size());
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = TheRegistry();
    detail::ObjectSlot& slot = r.slots[id_.index];
    slot.object = nullptr;
    // An object at index 5, generation 1 is followed there by one with generation 2, so the old id
    // no longer matches.
    ++slot.generation;
    r.freeSlots.push_back(id_.index);
    --r.live;
}

size_t Object::LiveCount() {
    return TheRegistry().live;
}

void Object::FailDeadHandle(ObjectId id, const char* type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type, nullptr, nullptr, &status);
    std::fprintf(stderr,
                 "engine: a Ref<%s> to a destroyed or null object (index %u, generation %u) was "
                 "dereferenced; use Get() where the object may be gone\n",
                 status == 0 && readable ? readable : type, id.index, id.generation);
    // The demangled name is allocated with malloc; on failure it is null, which free accepts.
    std::free(readable);
    std::abort();
}

}  // namespace engine
