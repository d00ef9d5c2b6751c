#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The records of a trace file written by the program, one JSON object a line; a line cut
// short by the end of the run is skipped.
inline std::vector<nlohmann::json> ReadTraceRecords(const std::filesystem::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (!record.is_discarded() && record.contains("type")) {
            records.push_back(std::move(record));
        }
    }
    return records;
}
