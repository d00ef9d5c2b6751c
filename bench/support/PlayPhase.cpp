/*
 * Sorts played frames by what the main character is doing and where they fall in the game's loop,
 * and adds up their allocations. A benchmark reads CurrentPlayPhase() on both sides of a frame,
 * gets the frame's stretch from StretchOfFrame(), and passes both with the allocation count to
 * Count(). Report() and ReportBetweenLevels() then turn the totals into counters without changing
 * them.
 */
#include "support/PlayPhase.h"

#include <algorithm>
#include <string>

#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/levels/LevelManager.h"

namespace bench {

PlayPhase CurrentPlayPhase() {
    Reachling::LevelManager* levels = Reachling::LevelManager::Instance();
    Reachling::Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
    if (!snake) {
        return PlayPhase::Other;
    }
    const Reachling::SnakeMotor& motor = *snake->snakeMotor;
    const Reachling::SnakeRenderer& renderer = *snake->snakeRenderer;
    // The order of the checks decides when several conditions hold: extending wins over a head
    // tween, and a head tween wins over a tail tween.
    if (motor.isExtending) {
        return PlayPhase::Rise;
    }
    // A head tween counts as a fall unless the motor is going back; in that case the tail check
    // below still applies.
    if (!motor.isGoingBack && engine::Tweens().IsTweening(renderer.head.Get())) {
        return PlayPhase::Fall;
    }
    if (engine::Tweens().IsTweening(renderer.tail.Get())) {
        return PlayPhase::Travel;
    }
    return PlayPhase::Other;
}

PlayStretch StretchOfFrame(bool completedBefore, bool completedAfter, bool themeChanged) {
    if (themeChanged) {
        return PlayStretch::ThemeChange;
    }
    return completedBefore || completedAfter ? PlayStretch::BetweenLevels : PlayStretch::Attempt;
}

void PlayAllocations::Count(PlayPhase before, PlayPhase after, size_t allocations,
                            PlayStretch stretch) {
    allocations_ += allocations;
    // Rise to Fall adds one attempt and Rise to Rise adds none, so a long rise counts once, when
    // it ends.
    if (before == PlayPhase::Rise && after != PlayPhase::Rise) {
        ++attempts_;
    }
    switch (stretch) {
        case PlayStretch::BetweenLevels:
            // Counts a level on entering the stretch: Attempt, BetweenLevels, BetweenLevels,
            // Attempt adds one level, not two.
            levelsCompleted_ += last_ != PlayStretch::BetweenLevels ? 1 : 0;
            betweenLevelAllocations_ += allocations;
            break;
        case PlayStretch::ThemeChange:
            ++themeChanges_;
            themeChangeAllocations_ += allocations;
            break;
        case PlayStretch::Attempt:
            attemptFrameAllocations_ += allocations;
            worstAttemptFrame_ = std::max(worstAttemptFrame_, allocations);
            break;
    }
    // Updated after the switch, which needs the previous frame's stretch.
    last_ = stretch;
    // Other must be kept out here: its value is 3, one past the end of the steady arrays, which
    // hold Rise, Fall and Travel at 0 to 2.
    if (stretch == PlayStretch::Attempt && before == after && after != PlayPhase::Other) {
        auto phase = static_cast<size_t>(after);
        ++steadyFrames_[phase];
        steadyAllocations_[phase] += allocations;
        steadyFramesThatAllocate_ += allocations > 0 ? 1 : 0;
        worstSteady_ = std::max(worstSteady_, allocations);
    }
}

namespace {
// Gives 0 when nothing was counted, so a short run reports zeros instead of dividing by zero.
double PlayPhaseRatio(size_t count, size_t of) {
    return of ? static_cast<double>(count) / static_cast<double>(of) : 0;
}
}  // namespace

void PlayAllocations::Report(benchmark::State& state) const {
    // Indexed by phase number, so the names must stay in the order of PlayPhase.
    constexpr const char* kNames[kSteadyPhases] = {"rise", "fall", "travel"};
    for (int phase = 0; phase < kSteadyPhases; ++phase) {
        size_t frames = steadyFrames_[phase];
        state.counters[std::string(kNames[phase]) + "_frames"] = static_cast<double>(frames);
        state.counters[std::string(kNames[phase]) + "_allocs_per_frame"] =
            PlayPhaseRatio(steadyAllocations_[phase], frames);
    }
    state.counters["steady_frames_that_allocate"] = static_cast<double>(steadyFramesThatAllocate_);
    state.counters["steady_worst_frame_allocs"] = static_cast<double>(worstSteady_);
    state.counters["attempts"] = static_cast<double>(attempts_);
    // Divides the allocations of all stretches, unlike the counter below: 90 in total with 30 of
    // them between levels, over 3 attempts, gives 30 here and 20 there.
    state.counters["allocs_per_attempt"] = PlayPhaseRatio(allocations_, attempts_);
    state.counters["attempt_frames_allocs_per_attempt"] =
        PlayPhaseRatio(attemptFrameAllocations_, attempts_);
    state.counters["attempt_worst_frame_allocs"] = static_cast<double>(worstAttemptFrame_);
}

void PlayAllocations::ReportBetweenLevels(benchmark::State& state) const {
    state.counters["levels_completed"] = static_cast<double>(levelsCompleted_);
    state.counters["between_levels_allocs_per_level"] =
        PlayPhaseRatio(betweenLevelAllocations_, levelsCompleted_);
    state.counters["theme_changes"] = static_cast<double>(themeChanges_);
    state.counters["allocs_per_theme_change"] =
        PlayPhaseRatio(themeChangeAllocations_, themeChanges_);
}

}  // namespace bench
