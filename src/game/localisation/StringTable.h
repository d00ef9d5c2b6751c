#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class SettingsReader;
}

namespace Reachling {

// The texts of one language by key, read from a JSON object of strings.
struct StringTable {
    std::map<std::string, std::string, std::less<>> texts;

    // The text for `key`, or null when the table lacks it.
    const std::string* Find(std::string_view key) const;
};

bool ReadSetting(const nlohmann::json& json, StringTable& table, engine::SettingsReader& reader);

}  // namespace Reachling
