// The game's window side by side with a bare SDL window that presents one frame, under the
// same display (run it under xvfb-run): the time to the first presented frame, and the
// resident memory after playing.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

double ResidentMegabytesNow() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// CPU time of every thread of the process, in milliseconds: the benchmark's own CPU column is
// the main thread's, and the game hands part of its start to threads of its own.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// What any SDL program pays for its first frame: video, a window, an accelerated renderer
// and one present.
void BM_BareSdlWindowFirstFrame(benchmark::State& state) {
    const double cpuStart = ProcessCpuMilliseconds();
    for (auto _ : state) {
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Window* window =
            SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 450, 975, 0);
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    state.counters["process_cpu_ms"] =
        (ProcessCpuMilliseconds() - cpuStart) / static_cast<double>(state.iterations());
    state.counters["resident_mb"] = ResidentMegabytesNow();
}
BENCHMARK(BM_BareSdlWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The game in its window up to its first presented frame (the loading screen).
void BM_GameWindowFirstFrame(benchmark::State& state) {
    fs::path save =
        fs::temp_directory_path() / ("reachling-window-bench-" + std::to_string(::getpid()));
    engine::Log::SetStderrEnabled(false);
    const double cpuStart = ProcessCpuMilliseconds();
    for (auto _ : state) {
        std::ostringstream out, err;
        app::RunProgram({"--window", "--frames", "1", "--save-dir", save.string()}, out, err);
    }
    state.counters["process_cpu_ms"] =
        (ProcessCpuMilliseconds() - cpuStart) / static_cast<double>(state.iterations());
    std::ostringstream out, err;
    app::RunProgram(
        {"--window", "--frames", "600", "--bot", "perfect", "--save-dir", save.string()}, out, err);
    state.counters["resident_mb_after_play"] = ResidentMegabytesNow();
    engine::Log::SetStderrEnabled(true);
    fs::remove_all(save);
}
BENCHMARK(BM_GameWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
