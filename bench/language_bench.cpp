// Switching the language with every screen of the game scene built and the store, the settings
// screen and the language screen open: the press that picks a language and the frame that
// draws every text in it (layouts and glyph rasterising included), first with glyphs the
// atlases have met before, then for a language met for the first time in a fresh game; and a
// steady frame after the switch.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/save/SaveStore.h"
#include "game/core/Enums.h"
#include "game/levels/LevelSet.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/localisation/SettingsUI.h"
#include "game/setup/GameScenes.h"
#include "game/setup/Playfield.h"
#include "game/store/StoreUI.h"
#include "support/AllocationCounter.h"

using namespace Reachling;
namespace fs = std::filesystem;

namespace {

constexpr LanguageSet kCycle[] = {
    LanguageSet::german,  LanguageSet::japanese, LanguageSet::spanish,   LanguageSet::korean,
    LanguageSet::english, LanguageSet::chinese,  LanguageSet::portuguese};

// The game scene on a fresh save, the store open with the settings and language screens over it.
struct LanguageScene {
    fs::path save =
        fs::temp_directory_path() / ("reachling-language-bench-" + std::to_string(::getpid()));
    std::shared_ptr<LevelSet> levels = std::make_shared<LevelSet>();
    engine::Engine engine{engine::EngineConfig{.screen = {.width = 1125, .height = 2436}}};

    LanguageScene() {
        engine::Log::SetStderrEnabled(false);
        fs::remove_all(save);
        fs::create_directories(save);
        engine.Module<engine::SaveStore>().SetDirectory(save);
        LoadLevelSet(REACHLING_ASSETS_DIR, *levels);
        engine.RegisterScene(kLoadingScene, [](engine::Scene& scene) {
            BuildLoadingScene(scene, REACHLING_ASSETS_DIR);
        });
        auto set = levels;
        engine.RegisterScene(kGameScene, [set](engine::Scene& scene) {
            BuildGameScene(scene, REACHLING_ASSETS_DIR, *set);
        });
        engine.LoadSceneAsync(kLoadingScene);
        for (int i = 0; i < 200; ++i) {
            Frame();
        }
        UI::StoreUI::Instance()->Show();
        UI::SettingsUI::Instance()->Show();
        for (int i = 0; i < 60; ++i) {
            Frame();
        }
    }
    ~LanguageScene() {
        engine::Log::SetStderrEnabled(true);
        std::error_code ignored;
        fs::remove_all(save, ignored);
    }
    void Frame() {
        engine.Tick();
        engine.Module<engine::RenderModule>().Gather(engine);
    }
    // The player opens the language screen and presses a language: every text changes in the
    // frame that follows.
    void Switch(LanguageSet language) {
        UI::LanguageSelectUI& state = *UI::LanguageSelectUI::Instance();
        state.Show();
        state.ChangeGameLanguage(ToString(language));
        Frame();
    }
};

// Every language in turn, each met before: the switch and its frame.
void BM_LanguageSwitch(benchmark::State& state) {
    LanguageScene scene;
    for (LanguageSet language : kCycle) {
        scene.Switch(language);
    }
    size_t next = 0;
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        scene.Switch(kCycle[next]);
        next = (next + 1) % std::size(kCycle);
    }
    state.counters["allocs/switch"] = static_cast<double>(bench::AllocationCount() - before) /
                                      static_cast<double>(state.iterations());
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

// The first switch of a fresh game to a language whose glyphs no atlas holds yet: the worst
// case, every glyph of the open screens rasterised in that frame.
void BM_FirstSwitchToLanguage(benchmark::State& state) {
    const auto language = static_cast<LanguageSet>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<LanguageScene>();
        state.ResumeTiming();
        scene->Switch(language);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetLabel(ToString(language));
}
BENCHMARK(BM_FirstSwitchToLanguage)
    ->Arg(static_cast<int>(LanguageSet::japanese))
    ->Arg(static_cast<int>(LanguageSet::chinese))
    ->Arg(static_cast<int>(LanguageSet::korean))
    ->Arg(static_cast<int>(LanguageSet::german))
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A frame of the open screens some frames after a switch to Japanese.
void BM_SteadyFrameAfterSwitch(benchmark::State& state) {
    LanguageScene scene;
    scene.Switch(LanguageSet::japanese);
    state.counters["allocs/frame"] = bench::TimeWarmSteps(state, 120, [&] { scene.Frame(); });
}
BENCHMARK(BM_SteadyFrameAfterSwitch);

}  // namespace

BENCHMARK_MAIN();
