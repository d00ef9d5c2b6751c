#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace Reachling::UI {

class StoreUI;

// The store's pressable parts, by path, for what presses them as a player would.
inline constexpr const char* kStorePlayButtonPath = "StoreUI/Root/Column/Panel/Buttons/Play/Face";
inline constexpr const char* kStoreCrystalButtonPath =
    "StoreUI/Root/Column/Panel/Buttons/Crystal/Face";
inline constexpr const char* kStoreAdsButtonPath = "StoreUI/Root/Column/Panel/Buttons/Ads/Face";
inline constexpr const char* kStoreSettingsButtonPath = "StoreUI/Root/Column/Top/Anchor/Settings";
inline constexpr const char* kStoreCarouselPath = "StoreUI/Root/Column/Panel/Carousel";

// Builds the store screen in the active scene from assets/store/store.json: the background,
// the carousel of every catalogue character's figure, the name, the buttons and the top bar
// with the balance and the settings button, on its own screen-space canvas laid out on the
// 1125 × 2436 reference (the carousel spans the whole width of wider screens). The store
// starts closed. A store file that does not load or does not match the catalogue is reported
// as an asset fault, and no store is built.
StoreUI* BuildStore(engine::Engine& engine, const std::string& assetsDir);

}  // namespace Reachling::UI
