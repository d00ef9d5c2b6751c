#include "game/progress/PlayerPreferences.h"

#include "engine/core/Engine.h"
#include "game/progress/DataManager.h"

namespace Reachling {

namespace {

// Looked up, never created: without saved progress the game plays as it always has.
const Data::DataManager* SavedPreferences() {
    return Data::DataManager::Existing();
}

}  // namespace

bool PlayerPreferences::ColorBlindPalette() {
    const Data::DataManager* data = SavedPreferences();
    return data && data->colorBlindPalette;
}

bool PlayerPreferences::ReducedMotion() {
    const Data::DataManager* data = SavedPreferences();
    return data && data->reducedMotion;
}

bool PlayerPreferences::HapticsOn() {
    const Data::DataManager* data = SavedPreferences();
    return !data || data->hapticsOn;
}

}  // namespace Reachling
