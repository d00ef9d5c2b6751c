// Tween update cost per running tween and per frame, beside the same interpolation done with
// the tweeny library, and the heap allocations of a warm frame (counted by the
// benchmarks' allocation counter).

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 120;
constexpr int kCountedFrames = 600;

// Seconds of wall time per tween per frame, by tween count, for the closing comparison.
std::map<int, double> engineSeconds;
std::map<int, double> tweenySeconds;

using Clock = std::chrono::steady_clock;

// Runs `frame` once per benchmark iteration and reports nanoseconds per tween per frame; then
// counts the heap allocations of more warm frames, outside the timing, where only the frames
// themselves can allocate. Returns the seconds per tween per frame.
template <class Frame>
double Measure(benchmark::State& state, int tweens, Frame frame) {
    for (int i = 0; i < kWarmFrames; ++i) {
        frame();
    }
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        frame();
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    double perTween = seconds / (static_cast<double>(state.iterations()) * tweens);

    size_t allocationsBefore = bench::AllocationCount();
    for (int i = 0; i < kCountedFrames; ++i) {
        frame();
    }
    size_t frameAllocations = bench::AllocationCount() - allocationsBefore;
    state.counters["ns_per_tween"] = perTween * 1e9;
    state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / kCountedFrames;
    state.SetItemsProcessed(state.iterations() * tweens);
    return perTween;
}

// Float tweens with no target, one second each with the default ease, restarting forever:
// the same work as the tweeny case below.
void EngineFloatTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::TweenManager& tweens = engine.Module<engine::TweenManager>();
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* value = &values[static_cast<size_t>(i)];
        tweens
            .To(
                nullptr, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1);
    }
    engineSeconds[count] = Measure(state, count, [&] { tweens.Update(kFrame, kFrame); });
    benchmark::DoNotOptimize(values.data());
}

void TweenyFloatTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count));
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* value = &values[static_cast<size_t>(i)];
        tweens.push_back(
            tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::quadraticOut));
        tweens.back().onStep([value](float v) {
            *value = v;
            return false;
        });
    }
    tweenySeconds[count] = Measure(state, count, [&] {
        for (auto& tween : tweens) {
            tween.step(kFrame);
            if (tween.progress() >= 1.0f) {
                tween.seek(0.0f);
            }
        }
    });
    benchmark::DoNotOptimize(values.data());
}

// Position tweens of transforms: adds the per-step target check and the transform update.
void EngineTransformTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::TweenManager& tweens = engine.Module<engine::TweenManager>();
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = engine.CreateObject("mover").transform();
        engine::TweenPosition(t, {1, 2, 0}, 1).SetLoops(-1, engine::LoopType::Yoyo);
    }
    Measure(state, count, [&] { tweens.Update(kFrame, kFrame); });
}

// Short tweens whose completion starts the next one, plus delayed calls: records and
// callbacks are reused, so a warm frame still allocates nothing.
void Spawn(float* values, int index) {
    float* value = &values[index];
    engine::Tweens()
        .To(
            nullptr, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f - *value,
            0.1f + 0.1f * static_cast<float>(index % 5))
        .OnComplete([values, index] { Spawn(values, index); });
    if (index % 10 == 0) {
        engine::Tweens().DelayedCall(0.05f, [value] { *value += 0.01f; });
    }
}

void EngineTweenChurn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::TweenManager& tweens = engine.Module<engine::TweenManager>();
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Spawn(values.data(), i);
    }
    Measure(state, count, [&] { tweens.Update(kFrame, kFrame); });
}

}  // namespace

BENCHMARK(EngineFloatTweens)->Arg(1)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(TweenyFloatTweens)->Arg(1)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(EngineTransformTweens)->Arg(1000)->Arg(10000);
BENCHMARK(EngineTweenChurn)->Arg(1000)->Arg(10000);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [count, ours] : engineSeconds) {
        auto theirs = tweenySeconds.find(count);
        if (theirs != tweenySeconds.end()) {
            std::printf(
                "tween update, %6d tweens: engine %.2f ns, tweeny %.2f ns per tween per frame; "
                "engine/tweeny = %.2f\n",
                count, ours * 1e9, theirs->second * 1e9, ours / theirs->second);
        }
    }
    return 0;
}
