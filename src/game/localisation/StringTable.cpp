/*
 * Looks up one language's texts by key and fills them from a JSON object.
 */
#include "game/localisation/StringTable.h"

#include "engine/core/Settings.h"

namespace Reachling {

const std::string* StringTable::Find(std::string_view key) const {
    auto it = texts.find(key);
    // The pointer leads into the map and lasts only as long as its entry.
    return it == texts.end() ? nullptr : &it->second;
}

bool ReadSetting(const nlohmann::json& json, StringTable& table, engine::SettingsReader& reader) {
    if (!json.is_object()) {
        return reader.Fail("an object of texts by key", json);
    }
    for (const auto& [key, value] : json.items()) {
        std::string text;
        if (!reader.ReadField(value, key, text)) {
            return false;
        }
        // Entries read before a failure stay in the table.
        table.texts[key] = std::move(text);
    }
    return true;
}

}  // namespace Reachling
