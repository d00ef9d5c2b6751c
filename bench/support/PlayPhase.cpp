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
    if (motor.isExtending) {
        return PlayPhase::Rise;
    }
    if (!motor.isGoingBack && engine::Tweens().IsTweening(renderer.head.Get())) {
        return PlayPhase::Fall;
    }
    if (engine::Tweens().IsTweening(renderer.tail.Get())) {
        return PlayPhase::Travel;
    }
    return PlayPhase::Other;
}

void PlayAllocations::Count(PlayPhase before, PlayPhase after, size_t allocations) {
    allocations_ += allocations;
    if (before == PlayPhase::Rise && after != PlayPhase::Rise) {
        ++attempts_;
    }
    if (before == after && after != PlayPhase::Other) {
        auto phase = static_cast<size_t>(after);
        ++steadyFrames_[phase];
        steadyAllocations_[phase] += allocations;
        steadyFramesThatAllocate_ += allocations > 0 ? 1 : 0;
        worstSteady_ = std::max(worstSteady_, allocations);
    }
}

void PlayAllocations::Report(benchmark::State& state) const {
    constexpr const char* kNames[kSteadyPhases] = {"rise", "fall", "travel"};
    for (int phase = 0; phase < kSteadyPhases; ++phase) {
        size_t frames = steadyFrames_[phase];
        state.counters[std::string(kNames[phase]) + "_frames"] = static_cast<double>(frames);
        state.counters[std::string(kNames[phase]) + "_allocs_per_frame"] =
            frames ? static_cast<double>(steadyAllocations_[phase]) / static_cast<double>(frames)
                   : 0;
    }
    state.counters["steady_frames_that_allocate"] = static_cast<double>(steadyFramesThatAllocate_);
    state.counters["steady_worst_frame_allocs"] = static_cast<double>(worstSteady_);
    state.counters["attempts"] = static_cast<double>(attempts_);
    state.counters["allocs_per_attempt"] =
        attempts_ ? static_cast<double>(allocations_) / static_cast<double>(attempts_) : 0;
}

}  // namespace bench
