/*
 * Keeps one process-wide trace file and appends each record as a line of JSON, flushed at once.
 * While the file is open, a log sink turns log messages into records as well, so opening and
 * closing handle sink and file together. A failed write is only remembered when it happens and
 * reported on closing.
 */
#include "engine/core/Trace.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct TraceState {
    std::FILE* file = nullptr;
    int logSink = 0;
    std::string line;
    int writeError = 0;  // errno of the first write that failed
};

TraceState& TheTrace() {
    static TraceState state;
    return state;
}

}  // namespace

bool Trace::Open(const std::string& path) {
    // Removes the sink of a trace that is still open; otherwise each later message would be
    // recorded twice.
    Close();
    TraceState& state = TheTrace();
    state.writeError = 0;
    state.file = std::fopen(path.c_str(), "w");
    if (!state.file) {
        return false;
    }
    state.logSink =
        Log::AddSink([](LogLevel level, std::string_view message, std::string_view context) {
            nlohmann::json fields = {{"level", LogLevelName(level)}, {"message", message}};
            if (!context.empty()) {
                fields["context"] = context;
            }
            Record("log", fields);
        });
    return true;
}

void Trace::Close() {
    std::string ignored;
    Close(ignored);
}

bool Trace::Close(std::string& error) {
    TraceState& state = TheTrace();
    if (state.logSink) {
        Log::RemoveSink(state.logSink);
        state.logSink = 0;
    }
    if (state.file) {
        // An error from an earlier write is kept over one from the close, so the caller hears the
        // first cause.
        if (std::fclose(state.file) != 0 && state.writeError == 0) {
            state.writeError = errno != 0 ? errno : EIO;
        }
        state.file = nullptr;
    }
    if (state.writeError != 0) {
        error = std::strerror(state.writeError);
        state.writeError = 0;
        return false;
    }
    return true;
}

bool Trace::IsOpen() {
    return TheTrace().file != nullptr;
}

void Trace::Record(std::string_view type, const nlohmann::json& fields) {
    TraceState& state = TheTrace();
    if (!state.file) {
        return;
    }
    // Ordered, so that every line starts with frame, time and type.
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    if (Engine::HasCurrent()) {
        const Time& time = Engine::Current().time();
        record["frame"] = time.frameCount;
        // Rounded to milliseconds: 1.23456 is written as 1.235.
        record["time"] = std::round(time.time * 1000.0) / 1000.0;
    } else {
        record["frame"] = 0;
        record["time"] = 0.0;
    }
    record["type"] = type;
    // A field called frame, time or type overwrites the value set above but keeps its place in the
    // line.
    for (const auto& [key, value] : fields.items()) {
        record[key] = value;
    }
    // Invalid UTF-8 is replaced rather than thrown as an exception, and newlines inside strings
    // are escaped, so a record stays on one line.
    state.line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    state.line += '\n';
    // Cleared so that a stale code from an unrelated call isn't blamed for a failure here.
    errno = 0;
    bool written =
        std::fwrite(state.line.data(), 1, state.line.size(), state.file) == state.line.size() &&
        std::fflush(state.file) == 0;
    if (!written && state.writeError == 0) {
        state.writeError = errno != 0 ? errno : EIO;
    }
}

}  // namespace engine
