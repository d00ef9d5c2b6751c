#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

// What the main character of the running level is doing, and a tally of a stretch of play's heap
// allocations by it, shared by the benchmarks that play levels.
namespace bench {

enum class PlayPhase { Rise, Fall, Travel, Other };

// The main character's phase at the end of the last frame; Other without a level.
PlayPhase CurrentPlayPhase();

// Where a frame falls in the game's loop. The screens between levels run from a level's
// completion to the next set-up (level complete, reward, store); a theme change is the frame the
// world moves on to its next theme (a boss's death), which makes the theme's ground and first
// background ahead of the set-up that shows them. Every other frame is a frame of an attempt.
enum class PlayStretch { Attempt, ThemeChange, BetweenLevels };

// The stretch of the frame that ends now: a theme change when the world's theme moved on during
// it (a boss dies in the frame its level completes), else between levels while the level stands
// completed at either end of the frame.
PlayStretch StretchOfFrame(bool completedBefore, bool completedAfter, bool themeChanged);

// Counts a stretch of play frame by frame. A steady frame of an attempt stays in one phase of
// rise, fall or travel from start to end; the frames where a phase begins or ends (release,
// judgement, score change, hit effect, arrival) count only in the totals per attempt. An attempt
// is a release: a rise turning into anything else. Frames between levels and of theme changes
// are counted apart, per completed level and per theme change.
class PlayAllocations {
public:
    void Count(PlayPhase before, PlayPhase after, size_t allocations,
               PlayStretch stretch = PlayStretch::Attempt);
    // Sets the counters: per steady phase its frames and allocations a frame, the worst steady
    // frame; the attempts, the allocations per attempt in the attempts' own frames, the worst of
    // those frames, and per attempt with every counted frame in (allocs_per_attempt).
    void Report(benchmark::State& state) const;
    // For play that goes on between levels: the completed levels and the allocations of the
    // screens between them per level, the theme changes and their allocations each.
    void ReportBetweenLevels(benchmark::State& state) const;

private:
    static constexpr int kSteadyPhases = 3;
    size_t steadyFrames_[kSteadyPhases] = {};
    size_t steadyAllocations_[kSteadyPhases] = {};
    size_t steadyFramesThatAllocate_ = 0;
    size_t worstSteady_ = 0;
    size_t attempts_ = 0;
    size_t allocations_ = 0;
    size_t attemptFrameAllocations_ = 0;
    size_t worstAttemptFrame_ = 0;
    size_t levelsCompleted_ = 0;
    size_t betweenLevelAllocations_ = 0;
    size_t themeChanges_ = 0;
    size_t themeChangeAllocations_ = 0;
    PlayStretch last_ = PlayStretch::Attempt;
};

}  // namespace bench
