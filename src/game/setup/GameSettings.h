#pragma once

#include <string>

#include "game/character/SnakeSettings.h"
#include "game/levels/BlackoutScreenSettings.h"
#include "game/levels/LevelGroup.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/ParallaxSettings.h"
#include "game/localisation/LanguageSettings.h"
#include "game/services/AnalyticsSettings.h"
#include "game/services/AudioSettings.h"
#include "game/targets/ScoringSettings.h"

namespace Reachling {

// The settings records the scene's components share, loaded once per engine from assets/.
// Reach them with Engine::Current().Module<GameSettings>(); components keep pointers into it.
struct GameSettings {
    Settings::SnakeSettings snake;
    Settings::LevelSettings levels;
    Settings::ScoringSettings scoring;
    LevelGroup levelGroup;
    Settings::BlackoutScreenSettings blackout;
    Settings::ParallaxSettings parallax;
    Settings::LanguageSettings language;
    Settings::AudioSettings audio;
    Settings::AnalyticsSettings analytics;

    // Loads every record; a file that fails is logged and its record keeps its defaults.
    // Returns false if any failed.
    bool Load(const std::string& assetsDir);
};

}  // namespace Reachling
