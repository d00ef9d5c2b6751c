#pragma once

#include <cstddef>

// Counts heap allocations made through operator new in the benchmark program, so that a
// benchmark can report how many a warm frame makes.
namespace bench {

size_t AllocationCount();

// In a build configured with -DREACHLING_TRACE_ALLOCATIONS=ON, the allocations made between the
// two calls are recorded with their call stacks and printed to stderr when `counted`; otherwise
// both do nothing, so normal runs pay nothing.
#ifdef REACHLING_TRACE_ALLOCATIONS
void BeginTracedFrame();
void EndTracedFrame(bool counted, const char* label);
#else
inline void BeginTracedFrame() {}
inline void EndTracedFrame(bool, const char*) {}
#endif
// The calling thread's CPU time, for set-ups timed by hand next to their wall time.
double ThreadCpuSeconds();

}  // namespace bench

#include <benchmark/benchmark.h>

namespace bench {

// Runs `step` `warmups` times untimed, then once per benchmark iteration, and returns the heap
// allocations per iteration of the timed part.
template <class Step>
double TimeWarmSteps(benchmark::State& state, int warmups, Step&& step) {
    for (int i = 0; i < warmups; ++i) {
        step();
    }
    size_t before = AllocationCount();
    for (auto _ : state) {
        step();
    }
    return static_cast<double>(AllocationCount() - before) /
           static_cast<double>(state.iterations());
}

}  // namespace bench
