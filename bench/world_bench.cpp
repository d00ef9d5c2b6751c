// The world's costs: a gameplay frame on the busiest shipped level with its background and
// parallax (the update and the draw list, no pixels drawn), and the level set-up with the
// background's shape-to-mesh conversion.

#include <benchmark/benchmark.h>

#include "support/SandboxBench.h"

namespace {

// hard_02 has the most steps and corners; its theme's first background is the reeds', the
// background with the most corners.
constexpr const char* kBusiestLevel = "levels/hard_02.json";

void BM_GameplayFrameWithBackground(benchmark::State& state) {
    bench::SandboxLevel game(kBusiestLevel, "perfect");
    game.Warm(900);  // a few attempts played
    bench::MeasurePlayFrames(state, game.engine);
}
BENCHMARK(BM_GameplayFrameWithBackground)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Two moving targets, each shuttling while it is thrown at and holding at the release.
void BM_GameplayFrameWithMovingTargets(benchmark::State& state) {
    bench::SandboxLevel game("levels/hard_14.json", "perfect");
    game.Warm(900);
    bench::MeasurePlayFrames(state, game.engine);
}
BENCHMARK(BM_GameplayFrameWithMovingTargets)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// A restart builds the level and its ground anew and shows the background again, converted
// the first time it was shown.
void BM_LevelSetUpWithBackground(benchmark::State& state) {
    bench::SandboxLevel game(kBusiestLevel, "perfect");
    game.Warm(900);
    bench::MeasureRestarts(state, game.engine);
}
BENCHMARK(BM_LevelSetUpWithBackground)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
