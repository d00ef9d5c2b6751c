/*
 * Keeps a behaviour's `values` object as raw JSON and fails on anything else, leaving the earlier
 * value untouched.
 */
#include "game/characters/CharacterLook.h"

#include "engine/core/Settings.h"

namespace Reachling::Settings {

bool ReadSetting(const nlohmann::json& json, BehaviourValues& values,
                 engine::SettingsReader& reader) {
    if (!json.is_object()) {
        return reader.Fail("an object", json);
    }
    values.json = json;
    return true;
}

}  // namespace Reachling::Settings
