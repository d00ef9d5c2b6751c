// A boss battle's costs: a gameplay frame while the bot fights the boss (the creature, its
// teeth, crystals and hit flash animating; the update and the draw list, no pixels drawn),
// and the set-up of a boss level, which builds the boss with its target and corners.

#include <benchmark/benchmark.h>

#include "game/levels/Boss.h"
#include "game/levels/LevelManager.h"
#include "support/SandboxBench.h"

namespace {

constexpr const char* kBossLevel = "levels/boss_01.json";

bool BossIntroduced() {
    Reachling::LevelManager* levels = Reachling::LevelManager::Instance();
    Reachling::Boss* boss = levels ? levels->currentBoss.Get() : nullptr;
    return boss && boss->completedIntroduction;
}

// Aiming Good the bot needs six hits, so the boss is hit, moves and digs in throughout.
void BM_BossBattleFrame(benchmark::State& state) {
    bench::SandboxLevel game(kBossLevel, "good");
    game.Warm(1000, BossIntroduced);  // the first three targets and the introduction
    bench::MeasurePlayFrames(state, game.engine);
}
BENCHMARK(BM_BossBattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_BossLevelSetUp(benchmark::State& state) {
    bench::SandboxLevel game(kBossLevel, "good");
    game.Warm(1000, BossIntroduced);
    bench::MeasureRestarts(state, game.engine);
}
BENCHMARK(BM_BossLevelSetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
