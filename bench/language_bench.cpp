// Switching the language with every screen of the game scene built and the store, the settings
// screen and the language screen open: the press that picks a language and the frame that
// draws every text in it (layouts, glyph rasterising and atlas texture updates included),
// first with glyphs the atlases have met before, then the first switch of a fresh game into a
// language as a player makes it (the language screen open for some frames first); and a
// steady frame after the switch.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

// Milliseconds of this thread's CPU and of the wall clock that `step` takes.
struct FrameCost {
    double cpu = 0;
    double wall = 0;
};
template <class Step>
FrameCost Cost(Step&& step) {
    timespec cpu0{}, cpu1{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    auto wall0 = std::chrono::steady_clock::now();
    step();
    auto wall1 = std::chrono::steady_clock::now();
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    double cpu = static_cast<double>(cpu1.tv_sec - cpu0.tv_sec) * 1e3 +
                 static_cast<double>(cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
    return {cpu, std::chrono::duration<double, std::milli>(wall1 - wall0).count()};
}

// The first switch of a fresh game into a language, as a player makes it: the language screen
// opens, frames pass while the player reads it (the argument: how many), then the press and its
// frame. Reports the press frame, the opening frame and the worst frame in between, each as
// this thread's CPU (the machine is shared, so wall time is noisy) and wall time, all the worst
// of the iterations; and the allocations of the steady frames after the press.
void BM_FirstSwitchAsAPlayer(benchmark::State& state) {
    const auto language = static_cast<LanguageSet>(state.range(0));
    const auto framesBeforePress = static_cast<int>(state.range(1));
    FrameCost open, waiting, press;
    double steadyAllocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<LanguageScene>();
        UI::LanguageSelectUI& screen = *UI::LanguageSelectUI::Instance();
        FrameCost opened = Cost([&] {
            screen.Show();
            scene->Frame();
        });
        open = {std::max(open.cpu, opened.cpu), std::max(open.wall, opened.wall)};
        for (int i = 1; i < framesBeforePress; ++i) {
            FrameCost frame = Cost([&] { scene->Frame(); });
            waiting = {std::max(waiting.cpu, frame.cpu), std::max(waiting.wall, frame.wall)};
        }
        state.ResumeTiming();
        FrameCost pressed = Cost([&] {
            screen.ChangeGameLanguage(ToString(language));
            scene->Frame();
        });
        state.PauseTiming();
        press = {std::max(press.cpu, pressed.cpu), std::max(press.wall, pressed.wall)};
        for (int i = 0; i < 30; ++i) {
            scene->Frame();
        }
        size_t before = bench::AllocationCount();
        for (int i = 0; i < 60; ++i) {
            scene->Frame();
        }
        steadyAllocations = std::max(steadyAllocations,
                                     static_cast<double>(bench::AllocationCount() - before) / 60.0);
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["press_cpu_ms"] = press.cpu;
    state.counters["press_wall_ms"] = press.wall;
    state.counters["open_cpu_ms"] = open.cpu;
    state.counters["open_wall_ms"] = open.wall;
    state.counters["between_worst_cpu_ms"] = waiting.cpu;
    state.counters["between_worst_wall_ms"] = waiting.wall;
    state.counters["steady_allocs/frame"] = steadyAllocations;
    state.SetLabel(ToString(language));
}
BENCHMARK(BM_FirstSwitchAsAPlayer)
    ->ArgsProduct({{static_cast<int>(LanguageSet::japanese), static_cast<int>(LanguageSet::chinese),
                    static_cast<int>(LanguageSet::korean), static_cast<int>(LanguageSet::german)},
                   {6, 30}})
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
