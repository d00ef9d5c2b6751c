/*
 * Replaces the program's global operator new and delete with versions built on malloc() and
 * free(), and bumps one atomic counter for each request that reaches a replaced operator new.
 * Callers read AllocationCount() before and after a stretch of work and subtract. In a tracing
 * build the same operators also pass each size to RecordAllocation(), which stores call stacks
 * between BeginTracedFrame() and EndTracedFrame(). Memory taken straight from malloc() is not
 * counted.
 */
#include "support/AllocationCounter.h"

#include <time.h>
#include <atomic>
#include <cstdlib>
#include <new>

#ifdef REACHLING_TRACE_ALLOCATIONS
#include <execinfo.h>
#include <unistd.h>
#include <cstdio>
#endif

namespace {
// Atomic because allocations may come from several threads; relaxed order is enough, as the count
// guards no other data.
std::atomic<size_t> allocations{0};

#ifdef REACHLING_TRACE_ALLOCATIONS
// Fixed tables: recording an allocation must not allocate.
// Enough for a level set-up with a new character.
constexpr int kTracedAllocations = 2048;
constexpr int kTraceDepth = 24;
struct TracedAllocation {
    size_t size;
    int depth;
    void* frames[kTraceDepth];
};
TracedAllocation tracedAllocations[kTracedAllocations];
int tracedCount = 0;
// Every allocation of the traced frame, recorded or not.
size_t tracedSeen = 0;
bool tracing = false;
// Set while backtrace() runs, so that an allocation it makes on this thread does not call back
// into the recorder without end.
thread_local bool insideTrace = false;

void RecordAllocation(size_t size) {
    if (!tracing || insideTrace) {
        return;
    }
    // Counted before the full-table check: 3000 allocations leave tracedSeen at 3000 and
    // tracedCount at 2048.
    ++tracedSeen;
    if (tracedCount == kTracedAllocations) {
        return;
    }
    insideTrace = true;
    TracedAllocation& traced = tracedAllocations[tracedCount++];
    traced.size = size;
    traced.depth = backtrace(traced.frames, kTraceDepth);
    insideTrace = false;
}
#endif
}  // namespace

namespace bench {
size_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}
#ifdef REACHLING_TRACE_ALLOCATIONS
void BeginTracedFrame() {
    if (!tracing) {
        // backtrace() loads its unwinder at the first call, which allocates.
        void* warm[1];
        backtrace(warm, 1);
    }
    tracedCount = 0;
    tracedSeen = 0;
    // Switched on last, so the warm-up call above stays out of the record.
    tracing = true;
}
void EndTracedFrame(bool counted, const char* label) {
    // Switched off before printing, whose own allocations would otherwise be recorded.
    tracing = false;
    if (!counted || tracedCount == 0) {
        return;
    }
    std::fprintf(stderr, "== %s: %zu allocations (%d recorded)\n", label, tracedSeen, tracedCount);
    std::fflush(stderr);
    for (int i = 0; i < tracedCount; ++i) {
        std::fprintf(stderr, "-- %zu bytes\n", tracedAllocations[i].size);
        // backtrace_symbols_fd() writes to the descriptor directly, past stdio's buffer, so
        // flushing first keeps each size above its stack.
        std::fflush(stderr);
        backtrace_symbols_fd(tracedAllocations[i].frames, tracedAllocations[i].depth,
                             STDERR_FILENO);
    }
}
#endif
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace bench

// Out of line, like the deletes, so the compiler does not pair inlined malloc() and free().
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
#ifdef REACHLING_TRACE_ALLOCATIONS
    RecordAllocation(size);
#endif
    // malloc(0) may return null, so asking for one byte keeps null meaning failure.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    // Forwards to the single-object form, which does the counting, so an array counts once.
    return operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
#ifdef REACHLING_TRACE_ALLOCATIONS
    RecordAllocation(size);
#endif
    size_t a = static_cast<size_t>(alignment);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc() expects: 100 bytes at
    // 64 become 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
