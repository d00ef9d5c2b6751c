#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The run's trace: one JSON object per line with the frame, the scaled time, a record type
// and the record's fields. Scenario tests and every check outside the code read it, so a
// record type, once written, keeps its fields.
class Trace {
public:
    // Opens the trace file; returns false (and writes nothing) when it can't be created.
    static bool Open(const std::string& path);
    // Closes the trace. False when a write or the close itself failed (a full disk): then
    // `error` says why and the file is incomplete.
    static bool Close(std::string& error);
    static void Close();
    static bool IsOpen();

    // Writes {"frame":F,"time":T,"type":type, ...fields}. Does nothing when no trace is open.
    static void Record(std::string_view type,
                       const nlohmann::json& fields = nlohmann::json::object());
};

}  // namespace engine
