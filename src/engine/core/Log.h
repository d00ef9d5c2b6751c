#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// The engine log. Every line goes to stderr (unless silenced) and to each added sink;
// the headless driver adds one that writes log lines into the trace.
class Log {
public:
    // `context` names the object the line is about; it may be null.
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);
    // As Write, without the stderr copy: for a line its caller prints on stderr itself.
    static void WriteToSinks(LogLevel level, std::string_view message);

    using Sink =
        std::function<void(LogLevel level, std::string_view message, std::string_view context)>;
    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Tests and quiet runs turn the stderr copy off; sinks still receive every line.
    static void SetStderrLevel(LogLevel minimum);
    static void SetStderrEnabled(bool enabled);
};

}  // namespace engine
