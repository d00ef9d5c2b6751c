/*
 * Sends each fault line to the log's sinks and keeps the first one until Clear, unless the calling
 * thread is inside HoldReports, which collects its lines instead.
 */
#include "engine/core/AssetFaults.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string& First() {
    static std::string first;
    return first;
}

// The reports held back on this thread, while HoldReports runs.
thread_local std::vector<std::string>* heldFaultReports = nullptr;

}  // namespace

void AssetFaults::Report(std::string_view line) {
    if (heldFaultReports) {
        heldFaultReports->emplace_back(line);
        return;
    }
    if (First().empty()) {
        First() = std::string(line);
    }
    Log::WriteToSinks(LogLevel::Error, line);
}

std::vector<std::string> AssetFaults::HoldReports(const std::function<void()>& work) {
    std::vector<std::string> held;
    // Putting the outer list back lets calls nest: lines from the inner work go only to the inner
    // caller.
    std::vector<std::string>* outer = heldFaultReports;
    heldFaultReports = &held;
    work();
    heldFaultReports = outer;
    return held;
}

const std::string& AssetFaults::first() {
    return First();
}

void AssetFaults::Clear() {
    First().clear();
}

}  // namespace engine
