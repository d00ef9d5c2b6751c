// Vector lines and particles per frame, with the heap allocations made once warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/VectorLine.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

// A body-like line: 50 points rising with a sideways wave that moves each frame.
void Wave(std::vector<Vector2>& points, int frame) {
    // At 0.25 units a step, the 50 points rise from y = 0 to 12.25. A frame adds 0.05 radians to
    // the phase, so the wave comes round again after about 126 frames.
    for (size_t i = 0; i < points.size(); ++i) {
        const float y = 0.25f * static_cast<float>(i);
        // Points are overwritten in place and the vector keeps its size, so the wave itself adds
        // nothing to the allocation count.
        points[i] = {0.6f * std::sin(0.3f * y + 0.05f * static_cast<float>(frame)), y};
    }
}

void BM_VectorLine50Redraw(benchmark::State& state) {
    Engine engine;
    VectorLine& line = VectorLine::Create("Line1", std::vector<Vector2>(50), 0.3f);
    line.SetSharedMaterial(Material::Create());
    line.continuousTexture = true;
    line.textureScale = 10;
    line.joins = static_cast<LineJoin>(state.range(0));
    RenderModule& render = engine.Module<RenderModule>();
    int frame = 0;
    // Three untimed frames let the line and the draw list grow their storage before counting
    // starts. The same frame counter carries on into the timed loop, so the wave moves on without
    // a jump.
    for (int warm = 0; warm < 3; ++warm) {
        Wave(line.points, frame++);
        line.Draw();
        render.Gather(engine);
    }

    const size_t before = bench::AllocationCount();
    for (auto _ : state) {
        Wave(line.points, frame++);
        line.Draw();
        render.Gather(engine);
        benchmark::DoNotOptimize(render.drawList().vertices().data());
    }
    // Read before the counters are filled in, since adding entries to that map allocates too.
    const size_t made = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["triangles"] = static_cast<double>(line.mesh().indices.size() / 3);
    // Only the values 0 and 1 get names of their own here, so the labels depend on the numbering
    // of LineJoin.
    state.SetLabel(state.range(0) == 0 ? "fill" : state.range(0) == 1 ? "weld" : "none");
}
BENCHMARK(BM_VectorLine50Redraw)
    ->Arg(static_cast<int>(LineJoin::Fill))
    ->Arg(static_cast<int>(LineJoin::Weld))
    ->Arg(static_cast<int>(LineJoin::None));

// A running system holding about 1,000 particles: one frame of simulation and its quads.
void BM_Particles1000Update(benchmark::State& state) {
    Engine engine;
    auto& system = engine.CreateObject("Particles").AddComponent<ParticleSystem>();
    // 500 births a second, each living 2 seconds, settle at 500 * 2 = 1000 particles, which is
    // exactly the maximum.
    system.settings = {.startLifetime = {2, 2},
                       .startSpeed = {2, 5},
                       .startSize = {0.1f, 0.3f},
                       .angularVelocity = {-90, 90},
                       .gravity = {0, -3},
                       .maxParticles = 1000,
                       .rateOverTime = 500,
                       .colorOverLifetime = ColorGradient::Between(Color::White(), Color::Clear()),
                       .sizeOverLifetime = FloatCurve::Linear(1, 0.2f)};
    system.Play();
    // 150 steps of 1/60 s make 2.5 s, longer than the 2 s lifetime, so deaths already balance
    // births when timing starts.
    for (int i = 0; i < 150; ++i) {
        system.Simulate(1.0f / 60);
    }
    // One draw before the count gives the list its storage; the loop then clears and refills this
    // same list.
    DrawList list;
    system.Draw(list);
    const size_t before = bench::AllocationCount();
    for (auto _ : state) {
        system.Simulate(1.0f / 60);
        list.Clear();
        system.Draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    const size_t made = bench::AllocationCount() - before;
    state.counters["particles"] = system.particleCount();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Particles1000Update);

}  // namespace

BENCHMARK_MAIN();
