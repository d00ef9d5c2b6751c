#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/store/StoreUIButton.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace Reachling::UI {

class StoreUI2;
class StoreUI2Item;

// The buttons under the store's carousel for its current item: play for an unlocked item,
// otherwise unlock with crystals and/or watch an advertisement, each where the item offers
// it; and the settings button. While an advertisement is being fetched the advertisement
// button spins and the rest of the store ignores touches, for at most five seconds.
class NewStoreUIButtons : public engine::Component {
public:
    StoreUIButton playButton;
    StoreUIButton crystalButton;
    StoreUIButton adsButton;
    engine::Ref<engine::GameObject> adsButtonData;
    engine::Ref<engine::RectTransform> adsButtonSpinner;
    engine::Ref<engine::RectTransform> topCanvasAnchor;
    engine::Ref<engine::RectTransform> settingsButton;
    // The crystal button's face, dimmed while the balance is short of the price.
    engine::Ref<engine::Image> crystalButtonFace;
    engine::Color crystalButtonColor = engine::Color::White();
    engine::Color crystalButtonShortColor = engine::Color::White();
    float topCanvasIPXAnchorPosY = -100;
    float defaultAnchorYPos = 0;
    float secondaryButtonOffset = -100;
    engine::Ref<StoreUI2> storeUI2;
    bool activeSpinner = false;
    // The settings button was pressed while the store takes presses; the settings screen
    // opens on it.
    engine::Event<> onSettingsClicked;

    void Show(StoreUI2Item& _itm);
    void Hide();
    void ShowPlayButtonOnly();
    void EnablePlayButton(bool _enabled);
    void EnableCrystalButton(bool _enabled, bool _isSecondaryButton, const std::string& _text);
    void EnableAdsButton(bool _enabled, bool _isSecondaryButton, const std::string& _text);
    void EnableAdsButtonSpinner(bool _enabled);
    float AnchorPosY(bool _isSecondaryButton) const;
    // The top bar's place for this screen, set once: at the first showing, before the
    // store's first drawn frame, or at Start.
    void PlaceForScreen();

    void OnPlayButtonClicked();
    void OnUnlockWithCrystalsClicked();
    void OnUnlockWithAdsClicked();
    void OnSettingsClicked();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Ends a running spinner: the store takes touches again, the button shows its content
    // and the pending time-out is cancelled.
    void StopSpinner();
    void OnCharacterAdWatched(const std::string& item);
    void ShowCrystalAffordability();

    bool placedForScreen_ = false;
    engine::TweenHandle pulse_;
    engine::TweenHandle spinnerTimeout_;
    engine::TweenHandle spin_;
};

}  // namespace Reachling::UI
