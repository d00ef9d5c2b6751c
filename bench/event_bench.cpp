// The cost of raising an event with a few subscribers, and the heap allocations of raising it
// (counted by the benchmarks' allocation counter): the character's events are raised on every
// judgement and their handlers run in the middle of the frame.

#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kSubscribers = 6;

class Listener : public engine::Component {
public:
    int calls = 0;
    void OnEvent(int value) { calls += value; }
};

void Report(benchmark::State& state, size_t allocationsBefore) {
    state.counters["allocs_per_invoke"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}

// Component subscribers, held by id and checked alive at every call.
void InvokeComponentHandlers(benchmark::State& state) {
    engine::Engine engine;
    engine::Event<int> event;
    std::array<Listener*, kSubscribers> listeners{};
    for (auto& listener : listeners) {
        listener = &engine.CreateObject("listener").AddComponent<Listener>();
        event.Add(listener, &Listener::OnEvent);
    }
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        event.Invoke(1);
    }
    Report(state, before);
    benchmark::DoNotOptimize(listeners[0]->calls);
}
BENCHMARK(InvokeComponentHandlers);

// Plain functions whose captures are too big for std::function's inline buffer, so copying
// one to call it would allocate.
void InvokeFunctionHandlers(benchmark::State& state) {
    engine::Event<int> event;
    std::array<long, 4> sums{};
    for (int i = 0; i < kSubscribers; ++i) {
        event.Add([&sums, i, padding = std::array<long, 4>{}](int value) {
            sums[static_cast<size_t>(i) % sums.size()] += value + padding[0];
        });
    }
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        event.Invoke(1);
    }
    Report(state, before);
    benchmark::DoNotOptimize(sums);
}
BENCHMARK(InvokeFunctionHandlers);

}  // namespace

BENCHMARK_MAIN();
