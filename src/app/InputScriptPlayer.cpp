/*
 * Feeds a parsed script to the engine by moving one index through its events. The caller runs
 * ApplyDue before each frame; it takes the events that are due and hands them one by one to Apply,
 * which records and performs them. The last touch position is carried from event to event.
 */
#include "app/InputScriptPlayer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace app {

namespace {

const char* PhaseName(engine::TouchEventType type) {
    switch (type) {
        case engine::TouchEventType::TouchStart:
            return "start";
        case engine::TouchEventType::TouchMove:
            return "move";
        case engine::TouchEventType::TouchUp:
            return "up";
        case engine::TouchEventType::None:
            break;
    }
    return "none";
}

}  // namespace

// The events are copied, so the player doesn't depend on the script object afterwards.
InputScriptPlayer::InputScriptPlayer(InputScript script) : events_(script.events()) {}

void InputScriptPlayer::ApplyDue(engine::Engine& engine, int64_t frame, double unscaledTime,
                                 const Clicker& clicker) {
    // Strictly in file order: an event waits for the one before it, even where a window's
    // frame rate makes a later frame line due before an earlier time line.
    while (firstPending_ < events_.size()) {
        const ScriptEvent& event = events_[firstPending_];
        // A clock that has summed to 1.24995 still meets a time of 1.25, since 1.24995 + 0.0001 is
        // past it.
        bool due =
            event.frame ? *event.frame <= frame : event.seconds <= unscaledTime + kTimeTolerance;
        if (!due) {
            break;
        }
        // Moves on first, so an event can't be applied twice even if applying it throws or leads
        // back here.
        ++firstPending_;
        Apply(event, engine, clicker);
    }
}

void InputScriptPlayer::Apply(const ScriptEvent& event, engine::Engine& engine,
                              const Clicker& clicker) {
    auto trace = [&event](nlohmann::json fields) {
        fields["line"] = event.line;
        engine::Trace::Record("input", fields);
    };
    switch (event.action) {
        case ScriptEvent::Action::Touch: {
            // A `touch up` without a position after `touch move 120 300` is queued at 120, 300.
            engine::Vector2 position = event.position.value_or(lastTouch_);
            lastTouch_ = position;
            trace({{"action", "touch"},
                   {"phase", PhaseName(event.touch)},
                   {"x", position.x},
                   {"y", position.y}});
            engine.input().QueueTouch(event.touch, position);
            break;
        }
        case ScriptEvent::Action::Key:
            trace({{"action", "key"},
                   {"phase", event.keyDown ? "down" : "up"},
                   {"key", InputScript::KeyName(event.key)}});
            engine.input().QueueKey(event.key, event.keyDown);
            break;
        case ScriptEvent::Action::Focus:
            trace({{"action", "focus"}, {"focused", event.focused}});
            engine.SetApplicationFocus(event.focused);
            engine::Trace::Record("focus", {{"focused", event.focused}, {"source", "script"}});
            break;
        case ScriptEvent::Action::Click: {
            // The click runs before its record, which needs the result. An empty `clicker` counts
            // as not found; calling it would throw.
            bool found = clicker && clicker(event.path);
            trace({{"action", "click"}, {"path", event.path}, {"found", found}});
            if (!found) {
                std::string where = "Input script line " + std::to_string(event.line) + ": ";
                engine::Log::Warning(
                    clicker ? where + "no button at '" + event.path + "'"
                            : where + "clicks need the user interface, which is not installed");
            }
            break;
        }
        case ScriptEvent::Action::Quit:
            trace({{"action", "quit"}});
            // The loop in ApplyDue isn't stopped by this: later events that are already due are
            // still applied.
            engine.Quit();
            break;
    }
}

}  // namespace app
