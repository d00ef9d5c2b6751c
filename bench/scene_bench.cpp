// One frame of a scene of many components: the engine's own cost of running lifecycles, with
// each component doing only a trivial update.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "support/AllocationCounter.h"

namespace {

class Counter : public engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

void BM_SceneUpdate(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine.CreateObject("object").AddComponent<Counter>();
    }
    engine.Tick();
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        engine.Tick();
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                         static_cast<double>(state.iterations());
}
BENCHMARK(BM_SceneUpdate)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
