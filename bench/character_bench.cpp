// The cost of a character's behaviour and figure: whole attempts on a real level played by the
// bot, simulated and drawn offscreen, for the default character and for the heaviest ones,
// with the ratio of each to the default and the heap allocations of its steady frames; and
// for every character of the catalogue, the heap allocations of its steady frames of play.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/CharacterCatalogue.h"
#include "game/levels/LevelManager.h"
#include "support/AllocationCounter.h"
#include "support/SandboxBench.h"

namespace {

// A sandbox on a shipped level with one character, warmed by a few attempts played and drawn
// as the game draws them, every frame.
struct CharacterLevel : bench::SandboxLevel {
    explicit CharacterLevel(const std::string& character)
        : SandboxLevel("levels/level_03.json", "perfect", character) {
        Warm(600);
    }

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
    double wallMsPerFrame = 0;
    double cpuMsPerFrame = 0;
    double steadyAllocationsPerFrame = 0;
};

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// 900 frames of play (several whole attempts), each simulated and drawn at phone size.
FrameCost Measure(const std::string& character) {
    constexpr int kFrames = 900;
    CharacterLevel game(character);
    engine::OffscreenTarget target(450, 975);
    size_t steadyFrames = 0;
    size_t steadyAllocations = 0;
    auto wallStart = std::chrono::steady_clock::now();
    double cpuStart = ThreadCpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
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
    double cpu = ThreadCpuSeconds() - cpuStart;
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return {wall * 1000 / kFrames, cpu * 1000 / kFrames,
            steadyFrames
                ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames)
                : 0};
}

struct AgainstDefault {
    std::string character;
    FrameCost own;
    FrameCost plain;
};

// Every pair measured, for the summary printed at the end.
std::vector<AgainstDefault>& Comparisons() {
    static std::vector<AgainstDefault> comparisons;
    return comparisons;
}

// The character against the default one, measured right before it so both see the same load
// on a shared machine; goal: CPU time ratio at most 1.5 and no allocation in a steady frame.
void BM_CharacterAgainstDefault(benchmark::State& state, const std::string& character) {
    AgainstDefault result{character, {}, {}};
    for (auto _ : state) {
        result.plain = Measure("DefaultSnake");
        result.own = Measure(character);
    }
    state.counters["cpu_ratio"] = result.own.cpuMsPerFrame / result.plain.cpuMsPerFrame;
    state.counters["wall_ratio"] = result.own.wallMsPerFrame / result.plain.wallMsPerFrame;
    state.counters["cpu_ms_per_frame"] = result.own.cpuMsPerFrame;
    state.counters["default_cpu_ms_per_frame"] = result.plain.cpuMsPerFrame;
    state.counters["steady_allocs_per_frame"] = result.own.steadyAllocationsPerFrame;
    state.counters["default_steady_allocs_per_frame"] = result.plain.steadyAllocationsPerFrame;
    Comparisons().push_back(result);
}

// CPU time a frame of update and draw list (no pixels) of each character measured for its
// steady allocations, in the order measured.
std::vector<std::pair<std::string, double>>& PlayFrameCosts() {
    static std::vector<std::pair<std::string, double>> costs;
    return costs;
}

// Without pixels, a frame's cost is what a phone's processor pays for the character; the
// software painter's pixels weigh the same for every character and hide it.
void PrintPlayFrameCosts() {
    double plain = 0;
    for (const auto& [character, cpuMs] : PlayFrameCosts()) {
        if (character == "DefaultSnake") {
            plain = cpuMs;
        }
    }
    if (!(plain > 0)) {
        return;
    }
    std::printf(
        "\nUpdate and draw list a frame, no pixels, against DefaultSnake (goal: ratio <= "
        "1.5)\n%-12s %8s %6s\n",
        "character", "cpu ms", "ratio");
    for (const auto& [character, cpuMs] : PlayFrameCosts()) {
        std::printf("%-12s %8.3f %6.2f\n", character.c_str(), cpuMs, cpuMs / plain);
    }
}

void PrintComparisons() {
    if (Comparisons().empty()) {
        return;
    }
    std::printf(
        "\nFrame cost against the default character (goal: CPU ratio <= 1.5, 0 steady "
        "allocations a frame)\n");
    std::printf("%-12s %8s %8s %6s %8s %8s %6s %8s %8s\n", "character", "cpu ms", "default",
                "ratio", "wall ms", "default", "ratio", "allocs", "default");
    for (const AgainstDefault& each : Comparisons()) {
        std::printf("%-12s %8.3f %8.3f %6.2f %8.3f %8.3f %6.2f %8.3f %8.3f\n",
                    each.character.c_str(), each.own.cpuMsPerFrame, each.plain.cpuMsPerFrame,
                    each.own.cpuMsPerFrame / each.plain.cpuMsPerFrame, each.own.wallMsPerFrame,
                    each.plain.wallMsPerFrame, each.own.wallMsPerFrame / each.plain.wallMsPerFrame,
                    each.own.steadyAllocationsPerFrame, each.plain.steadyAllocationsPerFrame);
    }
}

struct SteadyTally {
    size_t steadyFrames = 0;
    size_t allocations = 0;
    size_t framesWithAllocations = 0;
};

// The measured frames, in a function of their own so that a profiler can count them alone
// (valgrind --toggle-collect='*PlayCountedFrames*'), without the set-up and warm-up.
[[gnu::noinline]] void PlayCountedFrames(CharacterLevel& game, const std::string& character,
                                         int frames, SteadyTally& tally) {
    auto& render = game.engine.Module<engine::RenderModule>();
    for (int i = 0; i < frames; ++i) {
        bool before = CharacterLevel::Moving();
        size_t counted = bench::AllocationCount();
        bench::BeginTracedFrame();
        game.engine.Tick();
        benchmark::DoNotOptimize(render.Gather(game.engine).items().size());
        size_t made = bench::AllocationCount() - counted;
        bench::EndTracedFrame(before && CharacterLevel::Moving(), character.c_str());
        if (before && CharacterLevel::Moving()) {
            ++tally.steadyFrames;
            tally.allocations += made;
            tally.framesWithAllocations += made > 0 ? 1 : 0;
        }
    }
}

// Steady frames of one character, each frame's update and draw list (no pixels, which only
// screenshots draw here): heap allocations a frame, goal 0. The first attempts warm it up.
void BM_SteadyFrameAllocations(benchmark::State& state, const std::string& character) {
    constexpr int kFrames = 2400;
    SteadyTally tally;
    double cpuSeconds = 0;
    size_t drawListBytes = 0;
    for (auto _ : state) {
        CharacterLevel game(character);
        double cpuStart = ThreadCpuSeconds();
        PlayCountedFrames(game, character, kFrames, tally);
        cpuSeconds = ThreadCpuSeconds() - cpuStart;
        drawListBytes = game.engine.Module<engine::RenderModule>().drawList().bytes();
    }
    state.counters["cpu_ms_per_frame"] = cpuSeconds * 1000 / kFrames;
    PlayFrameCosts().emplace_back(character, cpuSeconds * 1000 / kFrames);
    state.counters["steady_frames"] = static_cast<double>(tally.steadyFrames);
    state.counters["steady_allocs_per_frame"] =
        tally.steadyFrames
            ? static_cast<double>(tally.allocations) / static_cast<double>(tally.steadyFrames)
            : 0;
    state.counters["frames_that_allocate"] = static_cast<double>(tally.framesWithAllocations);
    state.counters["draw_list_kb"] = static_cast<double>(drawListBytes) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    // The heaviest characters: the articulated ones, the tree, and those with effects.
    for (const char* name : {"Karateka", "Ballerina", "Lumberjack", "Prisoner", "Tank", "Tape",
                             "Tree", "Chicken", "Jetpack"}) {
        benchmark::RegisterBenchmark((std::string("BM_CharacterAgainstDefault/") + name).c_str(),
                                     BM_CharacterAgainstDefault, std::string(name))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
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
    PrintComparisons();
    PrintPlayFrameCosts();
    benchmark::Shutdown();
    return 0;
}
