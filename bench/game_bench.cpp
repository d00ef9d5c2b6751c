// The game itself, from its loading scene on: the time from the program's start to its first
// frame, the level set-up of the game scene, the heap allocations of its steady frames and the
// resident memory while it plays.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/LevelBot.h"
#include "app/Program.h"
#include "app/ScreensBot.h"
#include "app/StoreBot.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/save/SaveStore.h"
#include "game/levels/LevelDifficultyManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPoints.h"
#include "game/levels/LevelSet.h"
#include "game/progress/DataManager.h"
#include "game/setup/GameScenes.h"
#include "game/setup/Playfield.h"
#include "support/AllocationCounter.h"
#include "support/PlayPhase.h"

namespace {

namespace fs = std::filesystem;

fs::path SaveDirectory(const char* name) {
    fs::path dir = fs::temp_directory_path() /
                   ("reachling-game-bench-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Resident memory of this process, in megabytes.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// The game as the program builds it (loading scene, then the game scene with the bot),
// headless, on a save of its own that starts at `levelIndex`.
struct RunningGame {
    fs::path save;
    std::shared_ptr<Reachling::LevelSet> levels = std::make_shared<Reachling::LevelSet>();
    engine::Engine engine{engine::EngineConfig{.screen = {.width = 1080, .height = 2340}}};

    // With `screenBots`, bots also press through the reward and the store, so play goes on
    // level after level.
    RunningGame(const char* name, int levelIndex, bool screenBots = false)
        : save(SaveDirectory(name)) {
        engine::Log::SetStderrEnabled(false);
        std::ofstream(save / "main.txt") << "{\"currentLevel\": " << levelIndex << "}";
        engine.Module<engine::SaveStore>().SetDirectory(save);
        Reachling::LoadLevelSet(REACHLING_ASSETS_DIR, *levels);
        engine.RegisterScene(Reachling::kLoadingScene, [](engine::Scene& scene) {
            Reachling::BuildLoadingScene(scene, REACHLING_ASSETS_DIR);
        });
        auto set = levels;
        engine.RegisterScene(Reachling::kGameScene, [set, screenBots](engine::Scene& scene) {
            Reachling::Playfield field =
                Reachling::BuildGameScene(scene, REACHLING_ASSETS_DIR, *set);
            field.levels->gameObject().AddComponent<app::LevelBot>().aim = app::BotAim::Perfect;
            if (screenBots) {
                app::AddScreensBot(field.levels->gameObject(), "");
                app::AddStoreBot(field.levels->gameObject(), "keep", "");
            }
        });
        engine.LoadSceneAsync(Reachling::kLoadingScene);
        Play(600);
    }
    ~RunningGame() {
        engine::Log::SetStderrEnabled(true);
        std::error_code ignored;
        fs::remove_all(save, ignored);
    }

    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick();
        }
    }
    // A frame as the window draws it, without the pixels: the update and the draw list.
    void DrawnFrame() {
        engine.Tick();
        benchmark::DoNotOptimize(engine.Module<engine::RenderModule>().Gather(engine).size());
    }
    static Reachling::LevelManager& Levels() { return *Reachling::LevelManager::Instance(); }
    static engine::ObjectId LevelId() {
        Reachling::LevelPoints* level = Levels().level.Get();
        return level ? level->id() : engine::ObjectId{};
    }
};

// From the program's start to the end of its first frame, headless: the command line, the
// assets folder, the level set with every level it names, the save directory check, the
// engine and the loading scene. Drawing that frame is timed apart below.
void BM_StartToFirstFrame(benchmark::State& state) {
    fs::path save = SaveDirectory("start");
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        std::ostringstream out, err;
        app::RunProgram({"--headless", "--frames", "1", "--save-dir", save.string()}, out, err);
    }
    engine::Log::SetStderrEnabled(true);
    fs::remove_all(save);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// Drawing the loading screen's first frame into a 1080-wide offscreen picture.
void BM_FirstLoadingFrameDrawn(benchmark::State& state) {
    fs::path save = SaveDirectory("draw");
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine{engine::EngineConfig{.screen = {.width = 1080, .height = 2340}}};
    engine.Module<engine::SaveStore>().SetDirectory(save);
    engine.RegisterScene(Reachling::kLoadingScene, [](engine::Scene& scene) {
        Reachling::BuildLoadingScene(scene, REACHLING_ASSETS_DIR);
    });
    engine.LoadSceneAsync(Reachling::kLoadingScene);
    engine.Tick();
    engine::OffscreenTarget target(1080, 2340);
    for (auto _ : state) {
        target.Render(engine);
    }
    engine::Log::SetStderrEnabled(true);
    fs::remove_all(save);
}
BENCHMARK(BM_FirstLoadingFrameDrawn)->Unit(benchmark::kMillisecond);

struct TimedSetUp {
    double seconds;
    double cpuSeconds;
    size_t allocations;
};

// One level set-up of the running game: wall and CPU time and the allocations it made.
TimedSetUp TimeLevelSetUp() {
    size_t before = bench::AllocationCount();
    double cpuBefore = bench::ThreadCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    RunningGame::Levels().Init();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, bench::ThreadCpuSeconds() - cpuBefore, bench::AllocationCount() - before};
}

// The game scene's level set-up (level 5 built again, as after the store), timed by hand;
// drawing is not part of it. A restart itself only opens the store once there is one. The
// level choice is saved first, as the completion before the store saves it. The first frame
// after the set-up (no drawing, headless) is reported apart.
void BM_GameLevelSetUp(benchmark::State& state) {
    RunningGame game("setup", 4);
    double worst = 0;
    double cpu = 0;
    double worstCpu = 0;
    double firstFrames = 0;
    size_t allocations = 0;
    size_t firstFrameAllocations = 0;
    bool firstSetUp = true;
    size_t laterAllocations = 0;
    for (auto _ : state) {
        if (Reachling::LevelDifficultyManager* choice =
                RunningGame::Levels().levelDifficultyManager.Get()) {
            choice->Save();
        }
        auto [seconds, cpuSeconds, made] = TimeLevelSetUp();
        cpu += cpuSeconds;
        worstCpu = std::max(worstCpu, cpuSeconds);
        allocations += made;
        if (firstSetUp) {
            // The game's first set-up also builds the character and loads what targets draw.
            state.counters["first_set_up_allocs"] = static_cast<double>(made);
            state.counters["first_set_up_cpu_ms"] = cpuSeconds * 1000;
            firstSetUp = false;
        } else {
            laterAllocations += made;
        }
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
        size_t before = bench::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        game.engine.Tick();
        firstFrames +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        firstFrameAllocations += bench::AllocationCount() - before;
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["worst_ms"] = worst * 1000;
    state.counters["cpu_ms"] = cpu * 1000 / n;
    state.counters["worst_cpu_ms"] = worstCpu * 1000;
    state.counters["allocs_per_set_up"] = static_cast<double>(allocations) / n;
    state.counters["later_allocs_per_set_up"] =
        n > 1 ? static_cast<double>(laterAllocations) / (n - 1) : 0;
    state.counters["first_frame_ms"] = firstFrames * 1000 / n;
    state.counters["first_frame_allocs"] = static_cast<double>(firstFrameAllocations) / n;
}
BENCHMARK(BM_GameLevelSetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// The first set-up of each theme after the one the game starts in (level 5 again, as after the
// store), the world moved on as a boss's defeat moves it. Each iteration is one theme.
void BM_FirstSetUpOfEachTheme(benchmark::State& state) {
    RunningGame game("themes", 4);
    Reachling::Data::DataManager* data = Reachling::Data::DataManager::Existing();
    if (!data) {
        state.SkipWithError("the game has no saved progress");
        return;
    }
    // The game's first set-up, which also builds the character, is measured above.
    RunningGame::Levels().Init();
    game.engine.Tick();
    double worst = 0;
    double cpu = 0;
    double worstCpu = 0;
    size_t allocations = 0;
    for (auto _ : state) {
        // As a boss's defeat moves the world on, and the completion lets the background go and
        // saves the theme.
        RunningGame::Levels().IncrementWorldIndex();
        RunningGame::Levels().currentBackgroundPrefab = {};
        data->currentThemeIndex = RunningGame::Levels().themeIndex;
        auto [seconds, cpuSeconds, made] = TimeLevelSetUp();
        cpu += cpuSeconds;
        worstCpu = std::max(worstCpu, cpuSeconds);
        allocations += made;
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
        game.engine.Tick();
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["worst_ms"] = worst * 1000;
    state.counters["cpu_ms"] = cpu * 1000 / n;
    state.counters["worst_cpu_ms"] = worstCpu * 1000;
    state.counters["allocs_per_set_up"] = static_cast<double>(allocations) / n;
}
// Nine: every theme but the one the game started in, each met once.
BENCHMARK(BM_FirstSetUpOfEachTheme)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// A stretch of play in the game scene, each frame updated and its draw list built, with the bots
// going level after level through the reward and the store: the heap allocations of steady
// frames, per attempt in the attempts' own frames, per level in the screens between levels, per
// theme change (frames that build a level counted apart), and the resident memory at the end.
// The first levels warm it up.
void BM_GameSteadyFrames(benchmark::State& state) {
    constexpr const char* kStretchNames[] = {"attempt frame", "theme change", "between levels"};
    RunningGame game("steady", 1, true);
    for (int i = 0; i < 3000; ++i) {
        game.DrawnFrame();
    }
    bench::PlayAllocations tally;
    size_t setUps = 0;
    size_t setUpAllocations = 0;
    Reachling::LevelManager& levels = RunningGame::Levels();
    for (auto _ : state) {
        engine::ObjectId level = RunningGame::LevelId();
        bench::PlayPhase before = bench::CurrentPlayPhase();
        bool completedBefore = levels.completedLevel;
        int themeBefore = levels.themeIndex;
        size_t counted = bench::AllocationCount();
        bench::BeginTracedFrame();
        game.DrawnFrame();
        size_t made = bench::AllocationCount() - counted;
        bool setUp = RunningGame::LevelId() != level;
        bench::PlayStretch stretch = bench::StretchOfFrame(completedBefore, levels.completedLevel,
                                                           levels.themeIndex != themeBefore);
        bench::EndTracedFrame(true, setUp ? "set-up" : kStretchNames[static_cast<int>(stretch)]);
        if (setUp) {
            ++setUps;
            setUpAllocations += made;
            continue;
        }
        tally.Count(before, bench::CurrentPlayPhase(), made, stretch);
    }
    tally.Report(state);
    tally.ReportBetweenLevels(state);
    state.counters["set_ups"] = static_cast<double>(setUps);
    state.counters["allocs_per_set_up"] =
        setUps ? static_cast<double>(setUpAllocations) / static_cast<double>(setUps) : 0;
    state.counters["resident_mb"] = ResidentMegabytes();
    state.counters["fringe_kb"] =
        static_cast<double>(game.engine.Module<engine::RenderModule>().fringeBytes()) / 1024;
}
BENCHMARK(BM_GameSteadyFrames)->Iterations(12000);

}  // namespace

BENCHMARK_MAIN();
