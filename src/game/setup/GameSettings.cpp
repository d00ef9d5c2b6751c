/*
 * Fills the shared settings records from their files under the assets directory, one after
 * another, and reports whether all of them loaded.
 */
#include "game/setup/GameSettings.h"

#include "engine/core/Settings.h"

namespace Reachling {

bool GameSettings::Load(const std::string& assetsDir) {
    bool ok = true;
    // The &= form evaluates its right side even when ok is already false, so one bad file does not
    // stop the later ones from loading.
    ok &= engine::LoadSettings(assetsDir + "/characters/snake_settings.json", snake).ok();
    ok &= engine::LoadSettings(assetsDir + "/settings/level_settings.json", levels).ok();
    ok &= engine::LoadSettings(assetsDir + "/settings/scoring_settings.json", scoring).ok();
    ok &= engine::LoadSettings(assetsDir + "/settings/level_group.json", levelGroup).ok();
    ok &= engine::LoadSettings(assetsDir + "/settings/blackout_screen.json", blackout).ok();
    ok &= engine::LoadSettings(assetsDir + "/world/parallax.json", parallax).ok();
    ok &= language.Load(assetsDir + "/languages/language_settings.json");
    ok &= engine::LoadSettings(assetsDir + "/settings/audio_settings.json", audio).ok();
    ok &= engine::LoadSettings(assetsDir + "/settings/analytics_settings.json", analytics).ok();
    // Derived from the assets directory, and set after the group's file is read so that this path
    // is the one that stays, even if the load failed.
    levelGroup.texturesDir = assetsDir + "/textures";
    return ok;
}

}  // namespace Reachling
