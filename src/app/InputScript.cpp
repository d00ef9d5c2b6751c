#include "app/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/Parsing.h"

namespace app {

namespace {

struct KeyNameEntry {
    const char* name;
    engine::Key key;
};

constexpr KeyNameEntry kKeyNames[] = {
    {"up", engine::Key::UpArrow},     {"down", engine::Key::DownArrow},
    {"left", engine::Key::LeftArrow}, {"right", engine::Key::RightArrow},
    {"space", engine::Key::Space},    {"escape", engine::Key::Escape},
    {"enter", engine::Key::Enter},
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A line cut into words; `rest(i)` is the text from word i to the end, for click paths.
struct Words {
    std::string_view line;
    std::vector<std::string_view> words;

    explicit Words(std::string_view text) : line(text) {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsSpace(line[i])) {
                ++i;
            }
            if (i == line.size()) {
                break;
            }
            if (line[i] == '#') {
                line = line.substr(0, i);
                break;
            }
            size_t start = i;
            while (i < line.size() && !IsSpace(line[i])) {
                ++i;
            }
            words.push_back(line.substr(start, i - start));
        }
    }

    std::string_view rest(size_t index) const {
        std::string_view text = line.substr(static_cast<size_t>(words[index].data() - line.data()));
        while (!text.empty() && IsSpace(text.back())) {
            text.remove_suffix(1);
        }
        return text;
    }
};

// Reads one line into `event`; returns what was expected when it can't.
std::string ParseLine(const Words& words, ScriptEvent& event) {
    const auto& w = words.words;
    std::string_view when = w[0];
    if (when[0] == '@') {
        int64_t frame = 0;
        if (!ParseWhole(when.substr(1), frame) || frame < 1) {
            return "expected a frame number of 1 or more after '@', got " + Quoted(when);
        }
        event.frame = frame;
    } else if (!ParseReal(when, event.seconds) || event.seconds < 0) {
        return "expected a time in seconds (such as 1.25) or a frame (such as @75), got " +
               Quoted(when);
    }
    if (w.size() < 2) {
        return "expected an action (touch, key, focus, click or quit) after " + Quoted(when);
    }
    std::string_view action = w[1];
    size_t used = 2;
    if (action == "touch") {
        event.action = ScriptEvent::Action::Touch;
        std::string_view phase = w.size() > 2 ? w[2] : std::string_view();
        if (phase == "start") {
            event.touch = engine::TouchEventType::TouchStart;
        } else if (phase == "move") {
            event.touch = engine::TouchEventType::TouchMove;
        } else if (phase == "up") {
            event.touch = engine::TouchEventType::TouchUp;
        } else {
            return "expected start, move or up after 'touch', got " + Quoted(phase);
        }
        used = 3;
        bool positionOptional = event.touch == engine::TouchEventType::TouchUp && w.size() == 3;
        if (!positionOptional) {
            double x = 0;
            double y = 0;
            // A float holds the position, so a larger number would become infinity.
            auto fitsFloat = [](double v) {
                return std::fabs(v) <= std::numeric_limits<float>::max();
            };
            if (w.size() < 5 || !ParseReal(w[3], x) || !ParseReal(w[4], y) || !fitsFloat(x) ||
                !fitsFloat(y)) {
                return "expected 'touch " + std::string(phase) +
                       " X Y' with X and Y in screen pixels";
            }
            event.position = engine::Vector2(static_cast<float>(x), static_cast<float>(y));
            used = 5;
        }
    } else if (action == "key") {
        event.action = ScriptEvent::Action::Key;
        std::string_view direction = w.size() > 2 ? w[2] : std::string_view();
        if (direction != "down" && direction != "up") {
            return "expected down or up after 'key', got " + Quoted(direction);
        }
        event.keyDown = direction == "down";
        auto key = w.size() > 3 ? InputScript::KeyNamed(w[3]) : std::nullopt;
        if (!key) {
            return "expected a key (up, down, left, right, space, escape or enter), got " +
                   Quoted(w.size() > 3 ? w[3] : std::string_view());
        }
        event.key = *key;
        used = 4;
    } else if (action == "focus") {
        event.action = ScriptEvent::Action::Focus;
        std::string_view change = w.size() > 2 ? w[2] : std::string_view();
        if (change != "lost" && change != "gained") {
            return "expected lost or gained after 'focus', got " + Quoted(change);
        }
        event.focused = change == "gained";
        used = 3;
    } else if (action == "click") {
        event.action = ScriptEvent::Action::Click;
        if (w.size() < 3) {
            return "expected a UI path after 'click', such as Canvas/StoreUI/PlayButton";
        }
        event.path = std::string(words.rest(2));
        used = w.size();
    } else if (action == "quit") {
        event.action = ScriptEvent::Action::Quit;
    } else {
        return "expected an action (touch, key, focus, click or quit), got " + Quoted(action);
    }
    if (used < w.size()) {
        return "unexpected " + Quoted(w[used]) + " after the " + std::string(action) + " action";
    }
    return {};
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "can't read input script '" + path + "': " + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        error = "can't read input script '" + path + "'";
        return std::nullopt;
    }
    return Parse(text.str(), path, error);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    std::optional<double> lastSeconds;
    std::string lastSecondsWord;
    std::optional<int64_t> lastFrame;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++lineNumber;
        Words words(line);
        if (words.words.empty()) {
            continue;
        }
        ScriptEvent event;
        event.line = lineNumber;
        std::string problem = ParseLine(words, event);
        if (problem.empty() && event.frame && lastFrame && *event.frame < *lastFrame) {
            problem = "frame @" + std::to_string(*event.frame) +
                      " comes before the previous event's @" + std::to_string(*lastFrame);
        }
        if (problem.empty() && !event.frame && lastSeconds && event.seconds < *lastSeconds) {
            problem = "time " + std::string(words.words[0]) +
                      " comes before the previous event's " + lastSecondsWord;
        }
        if (!problem.empty()) {
            error = name + ":" + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        if (event.frame) {
            lastFrame = event.frame;
        } else {
            lastSeconds = event.seconds;
            lastSecondsWord = std::string(words.words[0]);
        }
        script.events_.push_back(std::move(event));
    }
    return script;
}

std::optional<engine::Key> InputScript::KeyNamed(std::string_view name) {
    for (const auto& entry : kKeyNames) {
        if (name == entry.name) {
            return entry.key;
        }
    }
    return std::nullopt;
}

const char* InputScript::KeyName(engine::Key key) {
    for (const auto& entry : kKeyNames) {
        if (entry.key == key) {
            return entry.name;
        }
    }
    return "unknown";
}

}  // namespace app
