#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animation.h"

namespace engine {

// An animation playing, or waiting to play, on a track of an AnimationState. The state owns
// it; a pointer to it stays valid while it is current or queued, and through the handlers of
// its `ended` event.
struct TrackEntry {
    const Animation* animation = nullptr;
    int track = 0;
    bool loop = false;
    // While queued: how far into the previous entry's time (seconds) this one takes over.
    float delay = 0;
    // Seconds played, already multiplied by both time scales.
    float time = 0;
    // This entry's own speed, on top of the state's.
    float timeScale = 1;

    const std::string& name() const { return animation->name; }
    float duration() const { return animation->duration; }
    // Where in the animation the pose is taken: wraps when looping, holds the end otherwise.
    float AnimationTime() const {
        if (loop && animation->duration > 0) {
            return std::fmod(time, animation->duration);
        }
        return std::min(time, animation->duration);
    }
    // True once a non-looping entry has played to its end.
    bool IsFinished() const { return !loop && time >= animation->duration; }

private:
    friend class AnimationState;
    bool completedOnce_ = false;
};

}  // namespace engine
