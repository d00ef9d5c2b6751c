// A boss battle's costs: a gameplay frame while the bot fights the boss (the creature, its
// teeth, crystals and hit flash animating; the update and the draw list, no pixels drawn),
// and the set-up of a boss level, which builds the boss with its target and corners.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/LevelSandbox.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "game/levels/Boss.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPoints.h"
#include "support/AllocationCounter.h"

namespace {

constexpr const char* kBossLevel = REACHLING_ASSETS_DIR "/levels/boss_01.json";

struct BossBattle {
    engine::Engine engine{engine::EngineConfig{.screen = {.width = 1080, .height = 2340}}};

    BossBattle() {
        engine::Log::SetStderrEnabled(false);
        auto level = std::make_shared<Reachling::LevelData>();
        Reachling::LoadLevelData(kBossLevel, *level);
        engine.RegisterScene("Level", [level](engine::Scene& scene) {
            app::BuildLevelSandbox(scene, level, "good", REACHLING_ASSETS_DIR);
        });
        engine.LoadSceneAsync("Level");
        // Warm: the first three targets and the boss's introduction, every frame's picture
        // gathered once.
        for (int i = 0; i < 1000 || !Introduced(); ++i) {
            engine.Tick();
            engine.Module<engine::RenderModule>().Gather(engine);
        }
    }
    ~BossBattle() { engine::Log::SetStderrEnabled(true); }

    static bool Introduced() {
        Reachling::LevelManager* levels = Reachling::LevelManager::Instance();
        Reachling::Boss* boss = levels ? levels->currentBoss.Get() : nullptr;
        return boss && boss->completedIntroduction;
    }
};

// Aiming Good the bot needs six hits, so the boss is hit, moves and digs in throughout.
void BM_BossBattleFrame(benchmark::State& state) {
    BossBattle game;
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
BENCHMARK(BM_BossBattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_BossLevelSetUp(benchmark::State& state) {
    BossBattle game;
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
BENCHMARK(BM_BossLevelSetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
