#pragma once

#include <array>
#include <cstddef>

#include "engine/tween/TweenHandle.h"

namespace Reachling {

// The tweens a behaviour started during one attempt, so its reset can end them before it puts
// its parts back: a tween still running would otherwise move a part after the reset placed it.
// Holds a few handles without allocating; a handle of an ended tween is harmless to kill.
class OwnTweens {
public:
    static constexpr size_t kCapacity = 8;

    // Keeps `handle`; when full, the oldest handle is dropped (it has long ended in practice).
    engine::TweenHandle Add(engine::TweenHandle handle) {
        handles_[next_] = handle;
        next_ = (next_ + 1) % kCapacity;
        return handle;
    }
    void KillAll() {
        for (engine::TweenHandle& handle : handles_) {
            handle.Kill();
            handle = {};
        }
        next_ = 0;
    }
    bool AnyActive() const {
        for (const engine::TweenHandle& handle : handles_) {
            if (handle.IsActive()) {
                return true;
            }
        }
        return false;
    }

private:
    std::array<engine::TweenHandle, kCapacity> handles_{};
    size_t next_ = 0;
};

}  // namespace Reachling
