// The store: building and opening it (every character's figure in the carousel), and a frame
// of the carousel being dragged, with the draw list built as for a drawn frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Template.h"
#include "engine/render/RenderModule.h"
#include "engine/save/SaveStore.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "game/core/GameStateManager.h"
#include "game/progress/DataManager.h"
#include "game/progress/GameScreens.h"
#include "game/progress/ScreensSettings.h"
#include "game/setup/GameSettings.h"
#include "game/setup/GameTemplates.h"
#include "game/store/StoreScreen.h"
#include "game/store/StoreUI.h"
#include "game/store/StoreUI2.h"
#include "support/AllocationCounter.h"

using namespace Reachling;

namespace {

engine::EngineConfig StorePhone() {
    engine::EngineConfig config;
    config.screen = {1125, 2436};
    return config;
}

// What the game scene has made when it comes to build the store: the settings, the templates
// (every character file read), the screens and the saved progress, in a save folder of its own.
struct StoreScene {
    StoreScene() : engine(StorePhone()) {
        saves = std::filesystem::temp_directory_path() / "reachling-store-bench";
        std::filesystem::remove_all(saves);
        engine.Module<engine::SaveStore>().SetDirectory(saves);
        engine.Module<engine::FontLibrary>().SetFolder(REACHLING_ASSETS_DIR "/fonts");
        engine.Module<GameSettings>().Load(REACHLING_ASSETS_DIR);
        RegisterGameTemplates(engine.Module<engine::TemplateLibrary>(), REACHLING_ASSETS_DIR);
        engine.CreateObject("GameStateManager").AddComponent<GameStateManager>();
        BuildGameScreens(engine,
                         {&settings.ui, &settings.crystals, &settings.ads, REACHLING_ASSETS_DIR});
        engine.CreateObject("DataManager").AddComponent<Data::DataManager>();
        engine.Tick();
    }
    ~StoreScene() { std::filesystem::remove_all(saves); }
    void Frame() {
        engine.Tick();
        engine.Module<engine::RenderModule>().Gather(engine);
    }

    engine::Engine engine;
    ScreensSettings settings;
    std::filesystem::path saves;
};

// The store built with every figure, opened, and its first frame drawn.
void BM_BuildAndOpenStore(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<StoreScene>();
        state.ResumeTiming();
        UI::StoreUI* store = UI::BuildStore(scene->engine, REACHLING_ASSETS_DIR);
        store->Show();
        scene->Frame();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndOpenStore)->Unit(benchmark::kMillisecond);

// The built store opened again, with its first frame drawn.
void BM_OpenStore(benchmark::State& state) {
    StoreScene scene;
    UI::StoreUI* store = UI::BuildStore(scene.engine, REACHLING_ASSETS_DIR);
    for (auto _ : state) {
        store->Show();
        scene.Frame();
        state.PauseTiming();
        store->Hide();
        scene.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

// A finger held on the carousel and moved back and forth across three items, never let go.
void BM_DraggedCarouselFrame(benchmark::State& state) {
    StoreScene scene;
    UI::StoreUI* store = UI::BuildStore(scene.engine, REACHLING_ASSETS_DIR);
    store->Show();
    for (int i = 0; i < 60; ++i) {
        scene.Frame();
    }
    engine::RectTransform& view =
        *store->storeUI2->scrollSnap->GetComponent<engine::RectTransform>();
    engine::Vector3 corners[4];
    view.GetWorldCorners(corners);
    engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    engine::Input& input = scene.engine.input();
    input.QueueTouch(engine::TouchEventType::TouchStart, centre);
    scene.Frame();
    int frame = 0;
    auto step = [&] {
        // A triangle wave of 1200 units over 120 frames.
        int phase = frame % 120;
        float offset = static_cast<float>(phase < 60 ? phase : 120 - phase) * 20.0f - 600.0f;
        input.QueueTouch(engine::TouchEventType::TouchMove, {centre.x + offset, centre.y});
        scene.Frame();
        ++frame;
    };
    state.counters["allocs/frame"] = bench::TimeWarmSteps(state, 600, step);
}
BENCHMARK(BM_DraggedCarouselFrame);

}  // namespace

BENCHMARK_MAIN();
