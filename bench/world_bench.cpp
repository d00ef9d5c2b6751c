// The world's costs: a gameplay frame on the busiest shipped level with its background and
// parallax (the update and the draw list, no pixels drawn), and the level set-up with the
// background's shape-to-mesh conversion.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/LevelSandbox.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPoints.h"
#include "support/AllocationCounter.h"

namespace {

// hard_02 has the most steps and corners; its theme's first background is the reeds', the
// background with the most corners.
constexpr const char* kBusiestLevel = REACHLING_ASSETS_DIR "/levels/hard_02.json";

struct BusiestLevel {
    engine::Engine engine{engine::EngineConfig{.screen = {.width = 1080, .height = 2340}}};

    BusiestLevel() {
        engine::Log::SetStderrEnabled(false);
        auto level = std::make_shared<Reachling::LevelData>();
        Reachling::LoadLevelData(kBusiestLevel, *level);
        engine.RegisterScene("Level", [level](engine::Scene& scene) {
            app::BuildLevelSandbox(scene, level, "perfect", REACHLING_ASSETS_DIR);
        });
        engine.LoadSceneAsync("Level");
        // Warm: a few attempts played, every frame's picture gathered once.
        for (int i = 0; i < 900; ++i) {
            engine.Tick();
            engine.Module<engine::RenderModule>().Gather(engine);
        }
    }
    ~BusiestLevel() { engine::Log::SetStderrEnabled(true); }
};

void BM_GameplayFrameWithBackground(benchmark::State& state) {
    BusiestLevel game;
    auto& render = game.engine.Module<engine::RenderModule>();
    size_t allocations = 0;
    size_t framesWithAllocations = 0;
    size_t setUps = 0;
    for (auto _ : state) {
        Reachling::LevelPoints* level = Reachling::LevelManager::Instance()->level.Get();
        engine::ObjectId before = level ? level->id() : engine::ObjectId{};
        size_t counted = bench::AllocationCount();
        game.engine.Tick();
        benchmark::DoNotOptimize(render.Gather(game.engine).items().size());
        size_t made = bench::AllocationCount() - counted;
        level = Reachling::LevelManager::Instance()->level.Get();
        // The sandbox builds the level again after each completion: that frame is a set-up.
        if ((level ? level->id() : engine::ObjectId{}) != before) {
            ++setUps;
            continue;
        }
        allocations += made;
        framesWithAllocations += made > 0 ? 1 : 0;
    }
    state.counters["draw_items"] = static_cast<double>(render.drawList().items().size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() - setUps);
    state.counters["frames_that_allocate"] = static_cast<double>(framesWithAllocations);
    state.counters["set_ups_skipped"] = static_cast<double>(setUps);
}
BENCHMARK(BM_GameplayFrameWithBackground)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// A restart builds the level, its ground and its background anew, converting the
// background's shapes to meshes.
void BM_LevelSetUpWithBackground(benchmark::State& state) {
    BusiestLevel game;
    double worstSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Reachling::LevelManager::Instance()->RestartLevel();
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        worstSeconds = std::max(worstSeconds, seconds);
        state.SetIterationTime(seconds);
        game.engine.Tick();
    }
    state.counters["worst_ms"] = worstSeconds * 1000;
}
BENCHMARK(BM_LevelSetUpWithBackground)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
