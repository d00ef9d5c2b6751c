/*
 * Groups five settings records into one and hands each to a visitor by name, so a single visit
 * reaches them all.
 */
#pragma once

#include "game/progress/ExtraLifeSettings.h"
#include "game/progress/GameOverUISettings.h"
#include "game/progress/OfflineRewardSettings.h"
#include "game/progress/ProgressBarSettings.h"
#include "game/targets/ScoringSettings.h"

namespace Reachling::Settings {

// The settings of the screens around play, gathered in one file.
struct UISettings {
    GameOverUISettings gameOverUISettings;
    ProgressBarSettings progressBarSettings;
    ScoringSettings scoreSettings;
    ExtraLifeSettings extraLifeSettings;
    OfflineRewardSettings offlineRewardSettings;

    // A member added above is not visited until it has a line here too. The quoted names are what
    // the visitor receives, so they must match the settings data.
    template <class V>
    void VisitFields(V& v) {
        v("gameOverUISettings", gameOverUISettings);
        v("progressBarSettings", progressBarSettings);
        v("scoreSettings", scoreSettings);
        v("extraLifeSettings", extraLifeSettings);
        v("offlineRewardSettings", offlineRewardSettings);
    }
};

}  // namespace Reachling::Settings
