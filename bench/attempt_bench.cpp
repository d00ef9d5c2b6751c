// Whole attempts on a real level, played by the bot: simulated frames per second headless with
// and without drawing to the offscreen target, and the heap allocations of warm frames while
// the body rises and falls.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/LevelSandbox.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/levels/LevelManager.h"
#include "support/AllocationCounter.h"

namespace {

// A running sandbox on one of the shipped levels, warmed by a few played attempts.
struct PlayedLevel {
    engine::Engine engine{engine::EngineConfig{.screen = {.width = 1080, .height = 2340}}};

    PlayedLevel() {
        engine::Log::SetStderrEnabled(false);
        auto level = std::make_shared<Reachling::LevelData>();
        Reachling::LoadLevelData(REACHLING_ASSETS_DIR "/levels/level_03.json", *level);
        engine.RegisterScene("Level", [level](engine::Scene& scene) {
            app::BuildLevelSandbox(scene, level, "perfect");
        });
        engine.LoadSceneAsync("Level");
        for (int i = 0; i < 1200; ++i) {
            engine.Tick();
        }
    }
    ~PlayedLevel() { engine::Log::SetStderrEnabled(true); }

    // True while the head moves under its own tween: the rise and the fall.
    bool RisingOrFalling() const {
        Reachling::LevelManager* levels = Reachling::LevelManager::Instance();
        Reachling::Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
        return snake && !snake->snakeMotor->isGoingBack &&
               engine::Tweens().IsTweening(snake->snakeRenderer->head.Get());
    }
};

void BM_AttemptFramesWithoutDrawing(benchmark::State& state) {
    PlayedLevel game;
    for (auto _ : state) {
        game.engine.Tick();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AttemptFramesWithoutDrawing);

void BM_AttemptFramesDrawnOffscreen(benchmark::State& state) {
    PlayedLevel game;
    engine::OffscreenTarget target(450, 975);
    auto& frames = game.engine.Module<engine::RenderModule>();
    for (auto _ : state) {
        game.engine.Tick();
        target.Render(frames);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AttemptFramesDrawnOffscreen)->Unit(benchmark::kMillisecond);

// Frames are counted only while the body rises or falls; the first step of each fall and the
// release create tweens, which the averages include.
void BM_AllocationsWhileRisingAndFalling(benchmark::State& state) {
    PlayedLevel game;
    size_t counted = 0;
    size_t allocations = 0;
    size_t worst = 0;
    for (auto _ : state) {
        bool moving = game.RisingOrFalling();
        size_t before = bench::AllocationCount();
        game.engine.Tick();
        if (moving && game.RisingOrFalling()) {
            size_t made = bench::AllocationCount() - before;
            allocations += made;
            worst = std::max(worst, made);
            ++counted;
        }
    }
    state.counters["frames_counted"] = static_cast<double>(counted);
    state.counters["allocs_per_frame"] =
        counted ? static_cast<double>(allocations) / static_cast<double>(counted) : 0;
    state.counters["worst_frame_allocs"] = static_cast<double>(worst);
}
BENCHMARK(BM_AllocationsWhileRisingAndFalling)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
