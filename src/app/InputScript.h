#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace app {

// One line of an input script.
struct ScriptEvent {
    enum class Action { Touch, Key, Focus, Click, Quit };

    int line = 0;
    // When it happens: before frame `frame` when that is set, else before the first frame whose
    // unscaled time reaches `seconds`.
    std::optional<int64_t> frame;
    double seconds = 0;

    Action action = Action::Quit;
    engine::TouchEventType touch = engine::TouchEventType::None;
    // Screen pixels, origin bottom left. A move or up without one is at the last touch.
    std::optional<engine::Vector2> position;
    engine::Key key = engine::Key::UpArrow;
    bool keyDown = false;
    bool focused = false;
    std::string path;  // the UI path of a click
};

// A scripted input file: one event a line, `WHEN ACTION [ARGUMENTS]`, `#` starts a comment.
// WHEN is seconds of unscaled game time (`1.25`) or a frame number (`@75`); ACTION is one of
//   touch start X Y | touch move X Y | touch up [X Y]
//   key down KEY | key up KEY        (KEY: up, down, left, right, space, escape, enter)
//   focus lost | focus gained
//   click PATH                       (the rest of the line, a UI path such as Canvas/Store/Play)
//   quit
// Times must not go backwards, nor must frame numbers.
class InputScript {
public:
    // Reads and checks the file. On failure returns nullopt and sets `error` to one line:
    // "FILE:LINE: what was expected", or why the file could not be read.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    // As Load, for text already in memory; `name` stands for the file in errors.
    static std::optional<InputScript> Parse(std::string_view text, const std::string& name,
                                            std::string& error);

    const std::vector<ScriptEvent>& events() const { return events_; }

    // The names KEY may take, and back.
    static std::optional<engine::Key> KeyNamed(std::string_view name);
    static const char* KeyName(engine::Key key);

private:
    std::vector<ScriptEvent> events_;
};

}  // namespace app
