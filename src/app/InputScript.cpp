/*
 * Turns script text into a checked list of events, or into a single error for the first bad line.
 * Load reads a file and passes its text to Parse, which goes line by line: Words cuts off comments
 * and splits the line, ParseLine fills a ScriptEvent from the words, and DueFrameAt60 puts times
 * and frame numbers on one scale so that their order can be checked. Events stay in file order,
 * and one bad line discards the whole script.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/InputScriptPlayer.h"
#include "app/Parsing.h"
#include "engine/core/FileReader.h"

namespace app {

namespace {

struct KeyNameEntry {
    const char* name;
    engine::Key key;
};

// Both lookups, KeyNamed and KeyName, walk this table, so a key added here works in either
// direction. ParseLine's error message spells the names out and has to be kept in step.
constexpr KeyNameEntry kKeyNames[] = {
    {"up", engine::Key::UpArrow},     {"down", engine::Key::DownArrow},
    {"left", engine::Key::LeftArrow}, {"right", engine::Key::RightArrow},
    {"space", engine::Key::Space},    {"escape", engine::Key::Escape},
    {"enter", engine::Key::Enter},
};

// Touch positions are screen pixels in floats; these bounds keep every one exact enough to use.
constexpr double kLargestPosition = 1e6;
// About 31 years of game time: times past it can't be reached, and frame numbers stay exact.
constexpr double kLatestTime = 1e9;

// A carriage return counts as space, so lines ending in \r\n read the same as lines ending in \n.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A line cut into words; `rest(i)` is the text from word i to the end, for click paths.
struct Words {
    // A view into the caller's text, as are the words, so that text has to outlive this object.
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
            // A '#' starts a comment only where a word would start: `quit # done` loses its tail,
            // while `click Canvas/A#1` keeps the whole path. The line itself is shortened too, so
            // rest() can't run on into the comment.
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

    // The word's offset comes from subtracting pointers, which works because each word points into
    // `line`. Spaces inside the text are kept and those at the end dropped; `index` must be below
    // the word count.
    std::string_view rest(size_t index) const {
        std::string_view text = line.substr(static_cast<size_t>(words[index].data() - line.data()));
        while (!text.empty() && IsSpace(text.back())) {
            text.remove_suffix(1);
        }
        return text;
    }
};

// The frame an event is due before in a run of 60 frames a second, where frame N starts at
// N / 60 seconds: times and frame numbers are ordered against each other on this scale.
double DueFrameAt60(const ScriptEvent& event) {
    if (event.frame) {
        return static_cast<double>(*event.frame);
    }
    // Time 1.25 gives ceil(1.2499 * 60) = ceil(74.994) = 75, the frame that starts at 1.25 s.
    // Taking off the player's own tolerance keeps rounding noise from pushing a time one frame
    // later, and the lower bound puts time 0 in frame 1.
    return std::max(1.0, std::ceil((event.seconds - InputScriptPlayer::kTimeTolerance) * 60));
}

std::string FrameNumber(double frame) {
    // A 64-bit frame number has at most 19 digits, so 32 characters hold it, and %.0f prints it
    // without decimals or an exponent.
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", frame);
    return text;
}

// Reads one line into `event`; returns what was expected when it can't.
std::string ParseLine(const Words& words, ScriptEvent& event) {
    const auto& w = words.words;
    // Parse skips lines without words and Words stores no empty ones, so w[0] and when[0] exist.
    std::string_view when = w[0];
    if (when[0] == '@') {
        int64_t frame = 0;
        if (!ParseWhole(when.substr(1), frame) || frame < 1) {
            return "expected a frame number of 1 or more after '@', got " + Quoted(when);
        }
        event.frame = frame;
    } else if (!ParseReal(when, event.seconds) || event.seconds < 0 ||
               event.seconds > kLatestTime) {
        return "expected a time in seconds (such as 1.25, at most 1e9) or a frame (such as @75), "
               "got " +
               Quoted(when);
    }
    if (w.size() < 2) {
        return "expected an action (touch, key, focus, click or quit) after " + Quoted(when);
    }
    std::string_view action = w[1];
    // Counts the words the action has taken; leftovers are refused at the end, so `5 quit now`
    // fails on 'now'.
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
        // Only a bare `touch up` may leave out the position. `5 touch up 10` has four words, so it
        // goes on to the check below and is refused for its missing Y.
        bool positionOptional = event.touch == engine::TouchEventType::TouchUp && w.size() == 3;
        if (!positionOptional) {
            double x = 0;
            double y = 0;
            if (w.size() < 5 || !ParseReal(w[3], x) || !ParseReal(w[4], y)) {
                return "expected 'touch " + std::string(phase) +
                       " X Y' with X and Y in screen pixels";
            }
            if (std::fabs(x) > kLargestPosition || std::fabs(y) > kLargestPosition) {
                return "expected X and Y within " + FrameNumber(kLargestPosition) +
                       " pixels, got " + Quoted(w[3]) + " " + Quoted(w[4]);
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
        // A path may contain spaces, so it takes the rest of the line, and every word counts as
        // used.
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
    std::string text;
    if (!engine::FileReader::Read(path, engine::FileReader::kMaxDataBytes, text, error)) {
        return std::nullopt;
    }
    return Parse(text, path, error);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    // Where the previous event falls at 60 frames a second, and how its line wrote it.
    double lastDueFrame = 0;
    std::string lastWhen;
    // Blank and comment lines are counted too, so the number in an error matches the file.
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
        double dueFrame = DueFrameAt60(event);
        // Equal frames are allowed: `@75` may follow `1.25`. `@74` may not, and the message then
        // says it comes before 1.25 (frame @75).
        if (problem.empty() && dueFrame < lastDueFrame) {
            std::string when(words.words[0]);
            problem = (event.frame ? "frame " + when
                                   : "time " + when + " (frame @" + FrameNumber(dueFrame) + ")") +
                      " comes before the previous event's " + lastWhen;
        }
        if (!problem.empty()) {
            error = name + ":" + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        lastDueFrame = dueFrame;
        lastWhen = std::string(words.words[0]);
        if (!event.frame) {
            lastWhen += " (frame @" + FrameNumber(dueFrame) + ")";
        }
        script.events_.push_back(std::move(event));
    }
    return script;
}

// The match is exact, so `Up` or `UP` is not a key.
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
