#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app/InputScript.h"

namespace engine {
class Engine;
}

namespace app {

// Presses the UI button at a path such as "Canvas/StoreUI/PlayButton"; false when there is none.
using Clicker = std::function<bool(std::string_view path)>;

// Plays an input script into the engine between frames. Each event is applied once, in file
// order, just before the first frame it and every event before it are due for, and written to
// the trace ("input").
class InputScriptPlayer {
public:
    // Frame times add up float steps, so a time is reached once within this many seconds.
    static constexpr double kTimeTolerance = 1e-4;

    explicit InputScriptPlayer(InputScript script = {});

    // Applies every event due by the coming frame, given its number and unscaled time. Touches
    // and keys are queued on the engine's input, focus changes are delivered at once, clicks go
    // to `clicker` (a warning in the log when it is missing or finds nothing) and quit asks the
    // engine to quit.
    void ApplyDue(engine::Engine& engine, int64_t frame, double unscaledTime,
                  const Clicker& clicker);

    // True once every event has been applied.
    bool finished() const { return firstPending_ == events_.size(); }

private:
    void Apply(const ScriptEvent& event, engine::Engine& engine, const Clicker& clicker);

    std::vector<ScriptEvent> events_;
    size_t firstPending_ = 0;
    engine::Vector2 lastTouch_;
};

}  // namespace app
