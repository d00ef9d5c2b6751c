// The screens around play: a frame of the in-game display with the score pop-ups animating,
// a frame of the reward count-up and one of the reward's confetti, each with the draw list
// built as for a drawn frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "engine/text/FontLibrary.h"
#include "game/core/GameStateManager.h"
#include "game/progress/CollectiblesManager.h"
#include "game/progress/ConfettiBurst.h"
#include "game/progress/CrystalRewardAnimator.h"
#include "game/progress/GameScreens.h"
#include "game/progress/GameplayUI.h"
#include "game/progress/ProgressBar.h"
#include "game/progress/RewardUI.h"
#include "game/progress/ScreensSettings.h"
#include "game/targets/ScoreUI.h"
#include "support/AllocationCounter.h"

using namespace Reachling;

namespace {

engine::EngineConfig Phone() {
    engine::EngineConfig config;
    config.screen = {1125, 2436};
    return config;
}

struct ScreensScene {
    ScreensScene() : engine(Phone()) {
        engine.Module<engine::FontLibrary>().SetFolder(REACHLING_ASSETS_DIR "/fonts");
        engine.CreateObject("GameStateManager").AddComponent<GameStateManager>();
        screens = BuildGameScreens(
            engine, {&settings.ui, &settings.crystals, &settings.ads, REACHLING_ASSETS_DIR});
        engine.Tick();
    }
    void Frame() {
        engine.Tick();
        engine.Module<engine::RenderModule>().Gather(engine);
    }

    engine::Engine engine;
    ScreensSettings settings;
    GameScreens screens;
};

// A hit every half second, cycling through a Good, a Great and a Perfect streak up to five, with
// the progress bar filling: pop-ups, combo and bar are always animating.
void BM_GameplayScreenWithPopUps(benchmark::State& state) {
    ScreensScene scene;
    UI::ScoreUI& score = *scene.screens.score;
    UI::ProgressBar& bar = *scene.screens.gameplay->progressBar;
    bar.Init(8);
    int frame = 0;
    auto step = [&] {
        if (frame % 30 == 0) {
            int hit = (frame / 30) % 8;
            HitResult result = hit == 0   ? HitResult::Good
                               : hit == 1 ? HitResult::Great
                                          : HitResult::Perfect;
            score.ShowHitText(result, 3 * hit, hit < 2 ? 0 : hit - 1);
            score.SetScores(frame % 997, 1000);
            bar.Move(hit + 1);
        }
        scene.Frame();
        ++frame;
    };
    state.counters["allocs/frame"] = bench::TimeWarmSteps(state, 600, step);
}
BENCHMARK(BM_GameplayScreenWithPopUps);

// The reward screen counting up a reward of 150 (its most crystals in flight), started again
// as soon as it ends.
void BM_RewardCountUp150(benchmark::State& state) {
    ScreensScene scene;
    scene.screens.collectibles->currentCollectibleValue = 150;
    UI::CrystalRewardAnimator& counter = *scene.screens.crystalCounter;
    auto step = [&] {
        if (!counter.isCounting()) {
            counter.ShowCounter();
            counter.ShowCrystals(150, {560, 900}, nullptr);
        }
        scene.Frame();
    };
    state.counters["allocs/frame"] = bench::TimeWarmSteps(state, 120, step);
}
BENCHMARK(BM_RewardCountUp150);

// The reward screen open with both confetti cannons firing, fired again as soon as their
// pieces have fallen: the most paper in the air the screen ever has.
void BM_RewardConfetti(benchmark::State& state) {
    ScreensScene scene;
    UI::RewardUI& reward = *scene.screens.reward;
    reward.Show(3, true);
    auto step = [&] {
        for (const auto& burst : reward.confettiEffects) {
            if (!burst->isPlaying()) {
                burst->Play();
            }
        }
        scene.Frame();
    };
    state.counters["allocs/frame"] = bench::TimeWarmSteps(state, 600, step);
}
BENCHMARK(BM_RewardConfetti);

}  // namespace

BENCHMARK_MAIN();
