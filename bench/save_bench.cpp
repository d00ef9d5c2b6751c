#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;

// A save directory of the benchmark's own under the system's temporary directory.
class ScratchDirectory {
public:
    ScratchDirectory()
        : path_(fs::temp_directory_path() /
                ("reachling-save-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
    }
    ~ScratchDirectory() { fs::remove_all(path_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A "main.txt" the size the game keeps: nine values.
void FillMainFile(engine::SaveStore& store) {
    const char* ints[] = {"bestScore",    "collectibles", "currentLevel",
                          "currentTheme", "snakeIndex",   "languageSet"};
    const char* bools[] = {"completedGameStatus", "withExtraSnake", "coldStart"};
    for (const char* key : ints) {
        store.Save("main.txt", key, 3);
    }
    for (const char* key : bools) {
        store.Save("main.txt", key, true);
    }
}

// One save as the game makes it: a value changes and the whole file is written to a
// temporary, flushed to the disk (fsync) and renamed over the old file.
void BM_SaveStoreWrite(benchmark::State& state) {
    ScratchDirectory directory;
    engine::SaveStore store(directory.path());
    FillMainFile(store);
    int value = 0;
    for (auto _ : state) {
        if (!store.Save("main.txt", "collectibles", ++value)) {
            state.SkipWithError("save failed; see the log");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveStoreWrite)->Unit(benchmark::kMicrosecond);

// What every read after the first costs, served from the cached document.
void BM_SaveStoreLoadCached(benchmark::State& state) {
    ScratchDirectory directory;
    engine::SaveStore store(directory.path());
    FillMainFile(store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Load("main.txt", "collectibles", 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveStoreLoadCached);

}  // namespace

BENCHMARK_MAIN();
