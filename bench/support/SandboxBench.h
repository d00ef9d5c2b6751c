#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Engine.h"

// A shipped level in the level sandbox, played by the bot on a phone-sized screen, and the two
// things the world benchmarks measure on it.
namespace bench {

// An empty save folder of the process's own, removed with it: the player's saves (a best
// score, a background) and other runs' would change what every frame draws.
class ScratchSaveFolder {
public:
    ScratchSaveFolder();
    ~ScratchSaveFolder();
    ScratchSaveFolder(const ScratchSaveFolder&) = delete;
    ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;

    const std::filesystem::path path;
};

class SandboxLevel {
public:
    // `levelFile` is relative to the assets folder; `aim` is the bot's; no `character` plays
    // the default one. It plays on a save of its own.
    SandboxLevel(const std::string& levelFile, const std::string& aim,
                 const std::string& character = {});
    ~SandboxLevel();
    SandboxLevel(const SandboxLevel&) = delete;
    SandboxLevel& operator=(const SandboxLevel&) = delete;

    // Runs at least `frames` frames, gathering each frame's picture once, and then on until
    // `ready` holds, so that the measured frames find every buffer already grown.
    void Warm(int frames, const std::function<bool()>& ready = {});

    // Declared first: the engine may still write a save as it closes.
    ScratchSaveFolder save;
    engine::Engine engine{engine::EngineConfig{.screen = {.width = 1080, .height = 2340}}};
};

// One frame per iteration, update and draw list without pixels, with the allocations of the
// frames that build no level (the sandbox builds its level again after each completion).
void MeasurePlayFrames(benchmark::State& state, engine::Engine& engine);

// One restart of the level per iteration, timed by hand, with the worst in `worst_ms`, the
// thread's CPU time in `cpu_ms` and the heap allocations in `allocs_per_set_up`.
void MeasureRestarts(benchmark::State& state, engine::Engine& engine);

}  // namespace bench
