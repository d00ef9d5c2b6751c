// Whole attempts on a real level, played by the bot: simulated frames per second headless with
// and without drawing to the offscreen target, the heap allocations of frames by phase of an
// attempt, and the cost of setting a level up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/LevelSandbox.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPoints.h"
#include "support/AllocationCounter.h"
#include "support/PlayPhase.h"

namespace {

// A running sandbox on one of the shipped levels, warmed by a few played attempts.
struct PlayedLevel {
    engine::Engine engine{engine::EngineConfig{.screen = {.width = 1080, .height = 2340}}};

    PlayedLevel() {
        engine::Log::SetStderrEnabled(false);
        auto level = std::make_shared<Reachling::LevelData>();
        Reachling::LoadLevelData(REACHLING_ASSETS_DIR "/levels/level_03.json", *level);
        engine.RegisterScene("Level", [level](engine::Scene& scene) {
            app::BuildLevelSandbox(scene, level, "perfect", REACHLING_ASSETS_DIR);
        });
        engine.LoadSceneAsync("Level");
        for (int i = 0; i < 1200; ++i) {
            engine.Tick();
        }
    }
    ~PlayedLevel() { engine::Log::SetStderrEnabled(true); }

    static Reachling::LevelManager& Levels() { return *Reachling::LevelManager::Instance(); }
    // Changes whenever a level is built anew.
    static engine::ObjectId LevelId() {
        Reachling::LevelPoints* level = Levels().level.Get();
        return level ? level->id() : engine::ObjectId{};
    }
};

// Runs `frame` once per iteration and reports frames per wall-clock second, and how many times
// faster than real time that plays (a simulated second is 60 frames).
template <class Frame>
void RunFrames(benchmark::State& state, Frame&& frame) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double perSecond = static_cast<double>(state.iterations()) / seconds;
    state.counters["frames_per_second"] = perSecond;
    state.counters["times_real_time"] = perSecond / 60.0;
}

// Headless play: frames simulated while nothing is drawn.
void BM_AttemptFramesWithoutDrawing(benchmark::State& state) {
    PlayedLevel game;
    RunFrames(state, [&] { game.engine.Tick(); });
}
BENCHMARK(BM_AttemptFramesWithoutDrawing);

void BM_AttemptFramesDrawnOffscreen(benchmark::State& state) {
    PlayedLevel game;
    engine::OffscreenTarget target(450, 975);
    RunFrames(state, [&] {
        game.engine.Tick();
        target.Render(game.engine);
    });
}
BENCHMARK(BM_AttemptFramesDrawnOffscreen)->Unit(benchmark::kMillisecond);

// Every frame of a stretch of play, sorted by phase. A steady frame stays in one phase of
// rise, fall or travel from start to end; the frames where a phase begins or ends (release,
// judgement, score, arrival) count only in the totals per attempt. Frames that build a level
// anew count apart, as set-ups.
void BM_AllocationsByPhase(benchmark::State& state) {
    PlayedLevel game;
    bench::PlayAllocations tally;
    size_t setUps = 0;
    for (auto _ : state) {
        bench::PlayPhase before = bench::CurrentPlayPhase();
        engine::ObjectId level = PlayedLevel::LevelId();
        size_t counted = bench::AllocationCount();
        game.engine.Tick();
        size_t made = bench::AllocationCount() - counted;
        if (PlayedLevel::LevelId() != level) {
            ++setUps;
            continue;
        }
        tally.Count(before, bench::CurrentPlayPhase(), made);
    }
    tally.Report(state);
    state.counters["set_ups_skipped"] = static_cast<double>(setUps);
}
BENCHMARK(BM_AllocationsByPhase)->Iterations(6000);

// The level set-up on its own (what a restart or the next level runs), timed by hand so the
// frames between set-ups, which destroy the old level and start the new one, stay out.
void BM_LevelSetUp(benchmark::State& state) {
    PlayedLevel game;
    size_t allocations = 0;
    size_t nextFrameAllocations = 0;
    double worstSeconds = 0;
    for (auto _ : state) {
        size_t before = bench::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        PlayedLevel::Levels().RestartLevel();
        auto end = std::chrono::steady_clock::now();
        allocations += bench::AllocationCount() - before;
        double seconds = std::chrono::duration<double>(end - start).count();
        worstSeconds = std::max(worstSeconds, seconds);
        state.SetIterationTime(seconds);
        before = bench::AllocationCount();
        game.engine.Tick();
        nextFrameAllocations += bench::AllocationCount() - before;
    }
    auto perSetUp = [&](size_t total) {
        return static_cast<double>(total) / static_cast<double>(state.iterations());
    };
    state.counters["allocs_per_set_up"] = perSetUp(allocations);
    state.counters["allocs_next_frame"] = perSetUp(nextFrameAllocations);
    state.counters["worst_ms"] = worstSeconds * 1000;
}
BENCHMARK(BM_LevelSetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
