/*
 * Sends log lines to stderr and to registered sinks, sharing one state object between the static
 * methods. Info, Warning and Error all go through Write, which applies the switch and minimum
 * level to the stderr copy alone. WriteToSinks takes the same sink path without a context name.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    // Ids count up and are not reused, so an old id cannot remove a newer sink.
    int nextSinkId = 1;
    bool stderrEnabled = true;
    LogLevel stderrMinimum = LogLevel::Info;
};

// Built on first use, so logging during another file's static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogState& state = State();
    // Borrows the object's name; a sink that keeps it after the call must copy it.
    std::string_view contextName = context ? std::string_view(context->name()) : std::string_view();
    if (state.stderrEnabled && level >= state.stderrMinimum) {
        if (contextName.empty()) {
            // The explicit length is needed because a string_view need not end in a null
            // character.
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level),
                         static_cast<int>(message.size()), message.data());
        } else {
            std::fprintf(stderr, "[%s] %.*s (%.*s)\n", LogLevelName(level),
                         static_cast<int>(message.size()), message.data(),
                         static_cast<int>(contextName.size()), contextName.data());
        }
    }
    // Sinks run in the order they were added. One must not add or remove sinks from inside its
    // call, as that would invalidate this loop.
    for (auto& [id, sink] : state.sinks) {
        sink(level, message, contextName);
    }
}

void Log::WriteToSinks(LogLevel level, std::string_view message) {
    for (auto& [id, sink] : State().sinks) {
        sink(level, message, {});
    }
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    int id = state.nextSinkId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    // An unknown id matches nothing and is ignored.
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStderrLevel(LogLevel minimum) {
    State().stderrMinimum = minimum;
}
void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

}  // namespace engine
