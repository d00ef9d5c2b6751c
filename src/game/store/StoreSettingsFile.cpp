/*
 * Loads the store's settings, then holds them against the character catalogue in two passes,
 * stopping at the first problem with a message that gives the path and the place. The settings are
 * filled before those passes run, so a caller must look at the result before using them.
 */
#include "game/store/StoreSettingsFile.h"

#include <algorithm>
#include <set>

#include "game/store/StoreSettings.h"

namespace Reachling {

engine::SettingsResult LoadStoreSettings(const std::string& path,
                                         const std::vector<std::string>& catalogue,
                                         Settings::StoreSettings& settings) {
    engine::SettingsResult result = engine::LoadSettings(path, settings);
    if (!result) {
        return result;
    }
    std::set<std::string> offered;
    for (size_t i = 0; i < settings.items.size(); ++i) {
        const Settings::StoreItem& item = settings.items[i];
        std::string place = path + ": items[" + std::to_string(i) + "]";
        if (std::find(catalogue.begin(), catalogue.end(), item.name) == catalogue.end()) {
            return {place + ".name: no character named '" + item.name +
                    "' in characters/snake_settings.json"};
        }
        if (!offered.insert(item.name).second) {
            return {place + ".name: '" + item.name +
                    "' is offered twice; an item's name keys its saved state"};
        }
        if (item.languageKey.empty()) {
            return {place + ".languageKey: expected the key of the character's name"};
        }
    }
    // The first pass showed each item to be a distinct catalogue name; this one finds the names
    // left over. With a catalogue of A and B and a single item A, it reports B.
    for (const std::string& name : catalogue) {
        if (!offered.count(name)) {
            return {path + ": items: the character '" + name +
                    "' has no store item; give it a price or mark it defaultSnake"};
        }
    }
    return {};
}

}  // namespace Reachling
