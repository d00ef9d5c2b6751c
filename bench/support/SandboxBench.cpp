/*
 * Sets up a level on a temporary save folder and measures it in two ways. SandboxLevel points the
 * save store at the folder, registers a scene that builds the level and asks for it to be loaded;
 * Warm() then runs frames before a measurement starts. MeasurePlayFrames() ticks and gathers
 * frames, leaving those that changed the level out of the allocation figures, while
 * MeasureRestarts() times RestartLevel() alone. Both need a LevelManager instance to exist.
 */
#include "support/SandboxBench.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>

#include "app/LevelSandbox.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/save/SaveStore.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPoints.h"
#include "support/AllocationCounter.h"

namespace bench {

namespace {

engine::ObjectId CurrentLevelId() {
    Reachling::LevelPoints* level = Reachling::LevelManager::Instance()->level.Get();
    // Without a level this gives a default id, so a level appearing or going away also shows as a
    // change.
    return level ? level->id() : engine::ObjectId{};
}

}  // namespace

ScratchSaveFolder::ScratchSaveFolder()
    : path(std::filesystem::temp_directory_path() /
           ("reachling-bench-save-" + std::to_string(::getpid()))) {
    // The process id keeps concurrent runs apart, but ids are reused, so leftovers under the same
    // name are cleared first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

ScratchSaveFolder::~ScratchSaveFolder() {
    // The error_code overload reports a failed removal without throwing a filesystem error, which
    // would end the program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

SandboxLevel::SandboxLevel(const std::string& levelFile, const std::string& aim,
                           const std::string& character) {
    engine::Log::SetStderrEnabled(false);
    // Set before the scene is requested, so that the level is built with the scratch folder in
    // place.
    engine.Module<engine::SaveStore>().SetDirectory(save.path);
    auto level = std::make_shared<Reachling::LevelData>();
    Reachling::LoadLevelData(std::string(REACHLING_ASSETS_DIR) + "/" + levelFile, *level);
    // Captures by value: the scene builder outlives this constructor, and the shared pointer keeps
    // the level data alive with it.
    engine.RegisterScene("Level", [level, aim, character](engine::Scene& scene) {
        app::BuildLevelSandbox(scene, level, aim, REACHLING_ASSETS_DIR, 1, character);
    });
    engine.LoadSceneAsync("Level");
}

SandboxLevel::~SandboxLevel() {
    engine::Log::SetStderrEnabled(true);
}

void SandboxLevel::Warm(int frames, const std::function<bool()>& ready) {
    auto& render = engine.Module<engine::RenderModule>();
    // `ready` is first asked once `frames` frames have run: with 10 frames and a condition that
    // holds after 15, the loop runs 15. A condition that stays false keeps it running.
    for (int i = 0; i < frames || (ready && !ready()); ++i) {
        engine.Tick();
        render.Gather(engine);
    }
}

void MeasurePlayFrames(benchmark::State& state, engine::Engine& engine) {
    auto& render = engine.Module<engine::RenderModule>();
    size_t allocations = 0;
    size_t framesWithAllocations = 0;
    size_t setUps = 0;
    for (auto _ : state) {
        engine::ObjectId before = CurrentLevelId();
        size_t counted = AllocationCount();
        BeginTracedFrame();
        engine.Tick();
        benchmark::DoNotOptimize(render.Gather(engine).items().size());
        // Read before EndTracedFrame(), so that printing a trace adds nothing to the frame's
        // count.
        size_t made = AllocationCount() - counted;
        // The trace is dropped when the level's id changed, matching the skip below.
        EndTracedFrame(CurrentLevelId() == before, "play frame");
        if (CurrentLevelId() != before) {
            ++setUps;
            continue;
        }
        allocations += made;
        framesWithAllocations += made > 0 ? 1 : 0;
    }
    state.counters["draw_items"] = static_cast<double>(render.drawList().items().size());
    state.counters["fringe_kb"] = static_cast<double>(render.fringeBytes()) / 1024;
    state.counters["draw_list_kb"] = static_cast<double>(render.drawList().bytes()) / 1024;
    // Skipped frames leave the divisor too: 1000 iterations with 4 set-ups divide by 996.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() - setUps);
    state.counters["frames_that_allocate"] = static_cast<double>(framesWithAllocations);
    state.counters["set_ups_skipped"] = static_cast<double>(setUps);
}

void MeasureRestarts(benchmark::State& state, engine::Engine& engine) {
    double worstSeconds = 0;
    double cpuSeconds = 0;
    size_t allocations = 0;
    for (auto _ : state) {
        size_t before = AllocationCount();
        double cpuBefore = ThreadCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        Reachling::LevelManager::Instance()->RestartLevel();
        // The wall clock is read innermost, so reading the CPU clock and the counter stays out of
        // the time.
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += ThreadCpuSeconds() - cpuBefore;
        allocations += AllocationCount() - before;
        worstSeconds = std::max(worstSeconds, seconds);
        // Google Benchmark uses this time when the benchmark is registered with UseManualTime().
        state.SetIterationTime(seconds);
        // Lets the engine run a frame on the new level before the next restart, outside the
        // hand-taken figures.
        engine.Tick();
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["worst_ms"] = worstSeconds * 1000;
    // Mean per restart: 0.5 s of CPU time over 100 restarts gives 5 ms.
    state.counters["cpu_ms"] = cpuSeconds * 1000 / n;
    state.counters["allocs_per_set_up"] = static_cast<double>(allocations) / n;
}

}  // namespace bench
