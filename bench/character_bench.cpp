// The cost of a character's behaviour and figure: whole attempts on a real level played by the
// bot, simulated and drawn offscreen, for the default character and for the heaviest ones,
// with the ratio of each to the default and the heap allocations of its steady frames; and
// for every character of the catalogue, the heap allocations of its steady frames of play.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/LevelSandbox.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/CharacterCatalogue.h"
#include "game/levels/LevelManager.h"
#include "support/AllocationCounter.h"

namespace {

// A sandbox on a shipped level with one character, warmed by a few played attempts.
struct CharacterLevel {
    engine::Engine engine{engine::EngineConfig{.screen = {.width = 1080, .height = 2340}}};

    explicit CharacterLevel(const std::string& character) {
        engine::Log::SetStderrEnabled(false);
        auto level = std::make_shared<Reachling::LevelData>();
        Reachling::LoadLevelData(REACHLING_ASSETS_DIR "/levels/level_03.json", *level);
        engine.RegisterScene("Level", [level, character](engine::Scene& scene) {
            app::BuildLevelSandbox(scene, level, "perfect", REACHLING_ASSETS_DIR, 1, character);
        });
        engine.LoadSceneAsync("Level");
        for (int i = 0; i < 600; ++i) {
            engine.Tick();
        }
    }
    ~CharacterLevel() { engine::Log::SetStderrEnabled(true); }

    // True while the character rises, falls or travels, from one frame's end to the next.
    static bool Moving() {
        Reachling::LevelManager* levels = Reachling::LevelManager::Instance();
        Reachling::Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
        if (!snake) {
            return false;
        }
        const Reachling::SnakeRenderer& renderer = *snake->snakeRenderer;
        return snake->snakeMotor->isExtending || engine::Tweens().IsTweening(renderer.head.Get()) ||
               engine::Tweens().IsTweening(renderer.tail.Get());
    }
};

struct FrameCost {
    double secondsPerFrame = 0;
    double steadyAllocationsPerFrame = 0;
};

// `frames` frames of play, each simulated and drawn at phone size.
FrameCost Measure(const std::string& character, int frames) {
    CharacterLevel game(character);
    engine::OffscreenTarget target(450, 975);
    size_t steadyFrames = 0;
    size_t steadyAllocations = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        bool before = CharacterLevel::Moving();
        size_t counted = bench::AllocationCount();
        game.engine.Tick();
        target.Render(game.engine);
        size_t made = bench::AllocationCount() - counted;
        if (before && CharacterLevel::Moving()) {
            ++steadyFrames;
            steadyAllocations += made;
        }
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds / frames, steadyFrames ? static_cast<double>(steadyAllocations) /
                                                 static_cast<double>(steadyFrames)
                                           : 0};
}

// The character against the default one over the same frames; goal: ratio at most 1.5 and no
// allocation in a steady frame.
void BM_CharacterAgainstDefault(benchmark::State& state, const std::string& character) {
    constexpr int kFrames = 900;
    FrameCost plain;
    FrameCost own;
    for (auto _ : state) {
        plain = Measure("DefaultSnake", kFrames);
        own = Measure(character, kFrames);
    }
    state.counters["default_ms_per_frame"] = plain.secondsPerFrame * 1000;
    state.counters["character_ms_per_frame"] = own.secondsPerFrame * 1000;
    state.counters["ratio"] = own.secondsPerFrame / plain.secondsPerFrame;
    state.counters["steady_allocs_per_frame"] = own.steadyAllocationsPerFrame;
    state.counters["default_steady_allocs_per_frame"] = plain.steadyAllocationsPerFrame;
}
BENCHMARK_CAPTURE(BM_CharacterAgainstDefault, Jetpack, std::string("Jetpack"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CharacterAgainstDefault, Chicken, std::string("Chicken"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CharacterAgainstDefault, Karateka, std::string("Karateka"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CharacterAgainstDefault, Tree, std::string("Tree"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Steady frames of one character, each frame's update and draw list (no pixels, which only
// screenshots draw here): heap allocations a frame, goal 0. The first attempts warm it up.
void BM_SteadyFrameAllocations(benchmark::State& state, const std::string& character) {
    constexpr int kFrames = 2400;
    size_t steadyFrames = 0;
    size_t allocations = 0;
    size_t framesWithAllocations = 0;
    for (auto _ : state) {
        CharacterLevel game(character);
        auto& render = game.engine.Module<engine::RenderModule>();
        for (int i = 0; i < kFrames; ++i) {
            bool before = CharacterLevel::Moving();
            size_t counted = bench::AllocationCount();
            game.engine.Tick();
            benchmark::DoNotOptimize(render.Gather(game.engine).items().size());
            size_t made = bench::AllocationCount() - counted;
            if (before && CharacterLevel::Moving()) {
                ++steadyFrames;
                allocations += made;
                framesWithAllocations += made > 0 ? 1 : 0;
            }
        }
    }
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["steady_allocs_per_frame"] =
        steadyFrames ? static_cast<double>(allocations) / static_cast<double>(steadyFrames) : 0;
    state.counters["frames_that_allocate"] = static_cast<double>(framesWithAllocations);
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string& name : Reachling::CatalogueNames(REACHLING_ASSETS_DIR)) {
        benchmark::RegisterBenchmark(("BM_SteadyFrameAllocations/" + name).c_str(),
                                     BM_SteadyFrameAllocations, name)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
