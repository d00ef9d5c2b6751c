/*
 * Fills three settings records from JSON files in one folder, then lays the optional overrides
 * over the advertisement record.
 */
#include "game/progress/ScreensSettings.h"

#include "engine/core/AssetFaults.h"

namespace Reachling {

namespace {

template <class Record>
bool LoadScreensRecord(const std::string& path, Record& record) {
    engine::SettingsResult result = engine::LoadSettings(path, record);
    if (!result) {
        engine::AssetFaults::Report(result.error);
        return false;
    }
    return true;
}

}  // namespace

bool ScreensSettings::Load(const std::string& assetsDir) {
    const std::string folder = assetsDir + "/settings/";
    bool ok = LoadScreensRecord(folder + "ui_settings.json", ui);
    // The load stands to the left of &&, so one bad file does not keep the later ones from being
    // read and reported.
    ok = LoadScreensRecord(folder + "crystal_reward.json", crystals) && ok;
    ok = LoadScreensRecord(folder + "ad_settings.json", ads) && ok;
    // Applied after the load, which could otherwise replace the override.
    if (adAvailability) {
        ads.houseAd.availability = *adAvailability;
    }
    if (adLoadSeconds) {
        ads.houseAd.loadSeconds = *adLoadSeconds;
    }
    return ok;
}

}  // namespace Reachling
