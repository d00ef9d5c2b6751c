#pragma once

#include <optional>
#include <string>

#include "game/progress/CrystalReward.h"
#include "game/progress/UISettings.h"
#include "game/services/AdSettings.h"

namespace Reachling {

// The settings records of the screens and the advertisements, loaded once per engine from
// assets/settings/; reach them with Engine::Current().Module<ScreensSettings>(). A file that
// does not load is reported to engine::AssetFaults (the program stops with its line).
struct ScreensSettings {
    Settings::UISettings ui;
    Settings::CrystalReward crystals;
    AdSettings ads;
    // Set from the command line; wins over the settings file.
    std::optional<engine::HouseAdAvailability> adAvailability;
    std::optional<float> adLoadSeconds;

    bool Load(const std::string& assetsDir);
};

}  // namespace Reachling
