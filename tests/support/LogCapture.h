/*
 * Registers a sink with the engine log on construction and removes it on destruction, so tests can
 * read back the lines logged in between, in order, whole or filtered by level.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Collects every log line written while it lives and keeps stderr quiet meanwhile.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string message;
    };

    LogCapture() {
        engine::Log::SetStderrEnabled(false);
        // The sink captures this, so the object must stay where it was built.
        sink_ = engine::Log::AddSink(
            [this](engine::LogLevel level, std::string_view message, std::string_view) {
                lines_.push_back({level, std::string(message)});
            });
    }
    ~LogCapture() {
        // Removed before lines_ is destroyed, as the sink writes into it.
        engine::Log::RemoveSink(sink_);
        engine::Log::SetStderrEnabled(true);
    }
    // A copy would remove the same sink a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> errors() const { return At(engine::LogLevel::Error); }
    std::vector<std::string> warnings() const { return At(engine::LogLevel::Warning); }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> At(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const Line& line : lines_) {
            if (line.level == level) {
                out.push_back(line.message);
            }
        }
        return out;
    }

    std::vector<Line> lines_;
    int sink_ = 0;
};
