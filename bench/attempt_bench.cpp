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
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPoints.h"
#include "support/AllocationCounter.h"

namespace {

// What the main character is doing at the end of a frame.
enum class Phase { Rise, Fall, Travel, Other };
constexpr int kPhaseCount = 4;
constexpr const char* kPhaseNames[kPhaseCount] = {"rise", "fall", "travel", "other"};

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
    static Reachling::Snake* MainSnake() {
        Reachling::LevelManager* levels = Reachling::LevelManager::Instance();
        return levels ? levels->mainSnake.Get() : nullptr;
    }

    Phase CurrentPhase() const {
        Reachling::Snake* snake = MainSnake();
        if (!snake) {
            return Phase::Other;
        }
        const Reachling::SnakeMotor& motor = *snake->snakeMotor;
        const Reachling::SnakeRenderer& renderer = *snake->snakeRenderer;
        if (motor.isExtending) {
            return Phase::Rise;
        }
        if (!motor.isGoingBack && engine::Tweens().IsTweening(renderer.head.Get())) {
            return Phase::Fall;
        }
        if (engine::Tweens().IsTweening(renderer.tail.Get())) {
            return Phase::Travel;
        }
        return Phase::Other;
    }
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
    size_t steadyFrames[kPhaseCount] = {};
    size_t steadyAllocations[kPhaseCount] = {};
    size_t worstSteady = 0;
    size_t attempts = 0;
    size_t attemptAllocations = 0;
    size_t setUps = 0;
    for (auto _ : state) {
        Phase before = game.CurrentPhase();
        engine::ObjectId level = PlayedLevel::LevelId();
        size_t counted = bench::AllocationCount();
        game.engine.Tick();
        size_t made = bench::AllocationCount() - counted;
        Phase after = game.CurrentPhase();
        if (PlayedLevel::LevelId() != level) {
            ++setUps;
            continue;
        }
        attemptAllocations += made;
        if (before == Phase::Rise && after == Phase::Fall) {
            ++attempts;
        }
        if (before == after && after != Phase::Other) {
            auto phase = static_cast<size_t>(after);
            ++steadyFrames[phase];
            steadyAllocations[phase] += made;
            worstSteady = std::max(worstSteady, made);
        }
    }
    for (int phase = 0; phase < static_cast<int>(Phase::Other); ++phase) {
        size_t frames = steadyFrames[phase];
        state.counters[std::string(kPhaseNames[phase]) + "_frames"] = static_cast<double>(frames);
        state.counters[std::string(kPhaseNames[phase]) + "_allocs_per_frame"] =
            frames ? static_cast<double>(steadyAllocations[phase]) / static_cast<double>(frames)
                   : 0;
    }
    state.counters["steady_worst_frame_allocs"] = static_cast<double>(worstSteady);
    state.counters["attempts"] = static_cast<double>(attempts);
    state.counters["allocs_per_attempt"] =
        attempts ? static_cast<double>(attemptAllocations) / static_cast<double>(attempts) : 0;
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
