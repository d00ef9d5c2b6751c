#pragma once

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/Accessible.h"

#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace Reachling {
namespace Settings {
struct SnakeSettings;
}
}  // namespace Reachling

namespace Reachling::UI {

class NewStoreUIButtons;
class StoreUI2;
class StoreUIItemUnlocker;

// The store between levels: background, the main panel with the carousel and its buttons,
// and the top bar with the crystal balance. While it is open the game is paused; its buttons
// take presses from half a second after it opens. Closing it builds the next level with the
// chosen character.
class StoreUI : public Accessible<StoreUI> {
public:
    const Settings::SnakeSettings* settings = nullptr;
    // Everything the store draws; active only while it is shown.
    engine::Ref<engine::GameObject> storeUIRoot;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::CanvasGroup> bgCanvasGroup;
    engine::Ref<engine::CanvasGroup> topCanvasGroup;
    engine::Ref<engine::Text> crystalCounterTMP;
    // "7/29": characters unlocked of all.
    engine::Ref<engine::Text> collectionTMP;
    engine::Ref<StoreUI2> storeUI2;
    engine::Ref<NewStoreUIButtons> storeUIButtons;
    bool interactable = false;
    std::vector<engine::Ref<StoreUIItemUnlocker>> itemUnlockers;

    void Show();
    void Hide();
    void ShowCanvas(bool _show);
    void ShowBGCanvas(bool _show);
    void ShowTopCanvas(bool _show);
    void EnableButtonInteraction();

    bool isShowing() const { return showing_; }
    // The balance shown in the top bar, and the count of unlocked characters beside it.
    void ShowCrystalCount(int balance);
    void RefreshCollection();
    // The advertisement spinner's hold on touches: the main panel ignores them until released.
    void BlockTouch();
    void RestoreTouch();
    // The play button's action: the current character becomes the next level's, and the
    // store closes.
    void PlaySelected();

    void Awake() override;

private:
    bool showing_ = false;
    engine::TweenHandle enableButtons_;
};

}  // namespace Reachling::UI
