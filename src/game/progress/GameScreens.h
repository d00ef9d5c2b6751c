#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {
class Engine;
}

namespace Reachling {

struct AdSettings;
class CollectiblesManager;
class ExtraLifeManager;
class NoInternetConnectionManager;
namespace Ads {
class AdsManager;
}
namespace Settings {
struct CrystalReward;
struct UISettings;
}  // namespace Settings
namespace UI {
class ContinueUI;
class CrystalRewardAnimator;
class GameOverUI;
class GameplayUI;
class RewardUI;
class ScoreUI;
}  // namespace UI

// What the screens are built from; the records must outlive the scene.
struct GameScreensSettings {
    const Settings::UISettings* ui = nullptr;
    const Settings::CrystalReward* crystals = nullptr;
    const AdSettings* ads = nullptr;
    std::string assetsDir;
};

// The screens of one game scene, as built.
struct GameScreens {
    engine::Ref<UI::GameplayUI> gameplay;
    engine::Ref<UI::ScoreUI> score;
    engine::Ref<UI::GameOverUI> gameOver;
    engine::Ref<UI::ContinueUI> continuePanel;
    engine::Ref<UI::RewardUI> reward;
    engine::Ref<UI::CrystalRewardAnimator> crystalCounter;
    engine::Ref<CollectiblesManager> collectibles;
    engine::Ref<ExtraLifeManager> extraLife;
    engine::Ref<Ads::AdsManager> ads;
    // Lists the screens' advertisement buttons; the store adds its own.
    engine::Ref<NoInternetConnectionManager> offlineSwitch;
};

// Template names of the world pickups the screens' managers place.
inline constexpr const char* kCrystalPickupTemplate = "progress/crystal_pickup";
inline constexpr const char* kExtraLifePickupTemplate = "progress/extra_life_pickup";

// Builds the in-game display, the score pop-ups, the game-over screen with its continue
// panel, the reward screen with its crystal counter, the crystal and extra-life managers and
// the advertisement manager in the active scene, each on its own screen-space canvas laid out
// on the 1125 × 2436 reference (screens wider than it keep its height). Text uses the engine's
// FontLibrary, the effects the skeletons of the assets folder.
GameScreens BuildGameScreens(engine::Engine& engine, const GameScreensSettings& settings);

}  // namespace Reachling
