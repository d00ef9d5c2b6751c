#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

// What the main character of the running level is doing, and a tally of a stretch of play's heap
// allocations by it, shared by the benchmarks that play levels.
namespace bench {

enum class PlayPhase { Rise, Fall, Travel, Other };

// The main character's phase at the end of the last frame; Other without a level.
PlayPhase CurrentPlayPhase();

// Counts a stretch of play frame by frame. A steady frame stays in one phase of rise, fall or
// travel from start to end; the frames where a phase begins or ends (release, judgement, score,
// arrival) and those between attempts count only in the totals per attempt. An attempt is a
// release: a rise turning into anything else.
class PlayAllocations {
public:
    void Count(PlayPhase before, PlayPhase after, size_t allocations);
    // Sets the counters: per steady phase its frames and allocations a frame, the worst steady
    // frame, the attempts and the allocations per attempt with every counted frame in.
    void Report(benchmark::State& state) const;

private:
    static constexpr int kSteadyPhases = 3;
    size_t steadyFrames_[kSteadyPhases] = {};
    size_t steadyAllocations_[kSteadyPhases] = {};
    size_t steadyFramesThatAllocate_ = 0;
    size_t worstSteady_ = 0;
    size_t attempts_ = 0;
    size_t allocations_ = 0;
};

}  // namespace bench
