#pragma once

#include <cstddef>
#include <new>

namespace engine {

// Storage for the engine's many small blocks that come and go together: objects, components
// and their lists. A released block waits on a free list of its size class and is handed out
// again, so a level built right after the previous one was torn down reuses that memory
// instead of asking the heap again. Blocks are 16-byte aligned; larger ones than the biggest
// class go to the heap. Main thread only, like the objects themselves. The memory is kept for
// the life of the process (it is as large as the most blocks ever alive at once).
class BlockPool {
public:
    static constexpr size_t kAlignment = 16;
    static constexpr size_t kLargestBlock = 2048;

    static void* Allocate(size_t bytes);
    // `bytes` is what was asked of Allocate for this block.
    static void Release(void* block, size_t bytes) noexcept;
    // Blocks handed out and not released, of the pooled sizes; tests use it to find leaks.
    static size_t BlocksInUse();
};

// An allocator for standard containers whose storage should come from the block pool.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(size_t count) {
        static_assert(alignof(T) <= BlockPool::kAlignment, "the pool aligns to 16 bytes");
        return static_cast<T*>(BlockPool::Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, size_t count) noexcept {
        BlockPool::Release(block, count * sizeof(T));
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
