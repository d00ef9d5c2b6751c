#pragma once

#include <string>
#include <vector>

#include "engine/core/Settings.h"

namespace Reachling::Settings {
struct StoreSettings;
}

namespace Reachling {

// The store's file under the assets folder.
inline constexpr const char* kStoreSettingsFile = "store/store.json";

// Reads the store settings from `path` and checks them against the character catalogue
// `catalogue`: every catalogue character is offered exactly once, and nothing else is.
engine::SettingsResult LoadStoreSettings(const std::string& path,
                                         const std::vector<std::string>& catalogue,
                                         Settings::StoreSettings& settings);

}  // namespace Reachling
