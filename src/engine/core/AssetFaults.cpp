#include "engine/core/AssetFaults.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string& First() {
    static std::string first;
    return first;
}

}  // namespace

void AssetFaults::Report(std::string_view line) {
    if (First().empty()) {
        First() = std::string(line);
    }
    Log::WriteToSinks(LogLevel::Error, line);
}

const std::string& AssetFaults::first() {
    return First();
}

void AssetFaults::Clear() {
    First().clear();
}

}  // namespace engine
