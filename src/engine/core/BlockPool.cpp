#include "engine/core/BlockPool.h"

#include <vector>

// Under AddressSanitizer a block on a free list is poisoned, so a use after release is still
// reported although the memory never goes back to the heap.
#if defined(__SANITIZE_ADDRESS__)
#define REACHLING_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define REACHLING_POOL_POISONS 1
#endif
#endif
#ifdef REACHLING_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

constexpr size_t kPoolClassCount = BlockPool::kLargestBlock / BlockPool::kAlignment;
// New blocks of a class are carved from chunks of about this size.
constexpr size_t kPoolChunkBytes = 32 * 1024;

struct PoolState {
    std::vector<void*> free[kPoolClassCount];
    // Blocks ever made per class: the free list always has room for all of them.
    size_t made[kPoolClassCount] = {};
    size_t inUse = 0;
};

PoolState& ThePoolState() {
    // Never destroyed: objects of static lifetime may release blocks after everything else.
    static PoolState* pool = new PoolState;
    return *pool;
}

size_t SizeClassOf(size_t bytes) {
    return (bytes + BlockPool::kAlignment - 1) / BlockPool::kAlignment - 1;
}

void PoisonBlock(void* block, size_t bytes) {
#ifdef REACHLING_POOL_POISONS
    ASAN_POISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

void UnpoisonBlock(void* block, size_t bytes) {
#ifdef REACHLING_POOL_POISONS
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

}  // namespace

void* BlockPool::Allocate(size_t bytes) {
    if (bytes == 0) {
        bytes = 1;
    }
    if (bytes > kLargestBlock) {
        return ::operator new(bytes);
    }
    PoolState& pool = ThePoolState();
    const size_t sizeClass = SizeClassOf(bytes);
    const size_t blockBytes = (sizeClass + 1) * kAlignment;
    std::vector<void*>& free = pool.free[sizeClass];
    if (free.empty()) {
        const size_t count = kPoolChunkBytes / blockBytes;
        auto* chunk =
            static_cast<char*>(::operator new (count* blockBytes, std::align_val_t{kAlignment}));
        pool.made[sizeClass] += count;
        free.reserve(pool.made[sizeClass]);
        for (size_t i = count; i-- > 0;) {
            free.push_back(chunk + i * blockBytes);
        }
        PoisonBlock(chunk, count * blockBytes);
    }
    void* block = free.back();
    free.pop_back();
    ++pool.inUse;
    UnpoisonBlock(block, blockBytes);
    return block;
}

void BlockPool::Release(void* block, size_t bytes) noexcept {
    if (!block) {
        return;
    }
    if (bytes == 0) {
        bytes = 1;
    }
    if (bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    PoolState& pool = ThePoolState();
    const size_t sizeClass = SizeClassOf(bytes);
    PoisonBlock(block, (sizeClass + 1) * kAlignment);
    // The list has room: it held this block once (every block is listed when its chunk is made).
    pool.free[sizeClass].push_back(block);
    --pool.inUse;
}

size_t BlockPool::BlocksInUse() {
    return ThePoolState().inUse;
}

}  // namespace engine
