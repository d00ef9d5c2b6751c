/*
 * Chooses which buttons an item gets and carries their presses to the store. Show is the main
 * entry; it goes through the Enable methods, each of which ends a running spinner first, so a
 * change of item also ends the wait. A press for an advertisement starts the spinner and its
 * time-out, then asks AdsManager under the item's name; the result or the time-out, whichever
 * comes first, stops the spinner. Awake must run before Show, as it records the height that
 * AnchorPosY builds on.
 */
#include "game/store/NewStoreUIButtons.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/DataManager.h"
#include "game/services/AdsManager.h"
#include "game/store/StoreUI.h"
#include "game/store/StoreUI2.h"
#include "game/store/StoreUI2Item.h"
#include "game/store/StoreUIItemUnlocker.h"

namespace Reachling::UI {

namespace {

constexpr float kStoreSpinnerTimeout = 5;

Data::DataManager* StoreButtonsData(const engine::Component& from) {
    return from.engine().FindObjectOfType<Data::DataManager>();
}

}  // namespace

void NewStoreUIButtons::Awake() {
    storeUI2 = GetComponentInChildren<StoreUI2>();
    playButton.Init();
    crystalButton.Init();
    adsButton.Init();
    if (engine::RectTransform* play = playButton.rectTransform.Get()) {
        // The play button's own height becomes the base for all three buttons, so moving it moves
        // the whole row.
        defaultAnchorYPos = play->anchoredPosition().y;
    }
}

void NewStoreUIButtons::PlaceForScreen() {
    if (placedForScreen_) {
        return;
    }
    // Negating x cannot be repeated, as a second pass would turn 30 into -30 and back into 30. The
    // flag is therefore set on the first call, whatever the screen's width.
    placedForScreen_ = true;
    if (engine().screen().width == 1125) {
        if (engine::RectTransform* top = topCanvasAnchor.Get()) {
            top->SetAnchoredPosition({-top->anchoredPosition().x, topCanvasIPXAnchorPosY});
        }
    }
}

void NewStoreUIButtons::Start() {
    PlaceForScreen();
    if (engine::RectTransform* spinner = adsButtonSpinner.Get()) {
        spinner->gameObject().SetActive(false);
    }
    if (Ads::AdsManager* ads = Ads::AdsManager::Find()) {
        ads->onCharacterAdWatched.Add(this, &NewStoreUIButtons::OnCharacterAdWatched);
    }
}

void NewStoreUIButtons::OnDestroy() {
    if (Ads::AdsManager* ads = Ads::AdsManager::Find()) {
        ads->onCharacterAdWatched.Remove(this, &NewStoreUIButtons::OnCharacterAdWatched);
    }
}

float NewStoreUIButtons::AnchorPosY(bool _isSecondaryButton) const {
    // From a base of -1950 and an offset of -100, a secondary button stands at -2050.
    return defaultAnchorYPos + (_isSecondaryButton ? secondaryButtonOffset : 0);
}

void NewStoreUIButtons::Show(StoreUI2Item& _itm) {
    StoreUIItemUnlocker* u = _itm.storeItemUnlocker.Get();
    // An item without an unlocker is free.
    if (!u || !u->isLocked) {
        ShowPlayButtonOnly();
        return;
    }
    EnablePlayButton(false);
    std::string price = std::to_string(u->crystalPrice());
    // With two offers the advertisement keeps the main place and crystals move to the secondary
    // one. A single offer takes the main place, and the button that isn't offered is hidden by the
    // same call.
    if (u->offersCrystals() && u->offersAds()) {
        EnableCrystalButton(true, true, price);
        EnableAdsButton(true, false, u->UnlockWithAdsButtonText());
    } else {
        EnableCrystalButton(u->offersCrystals(), false, price);
        EnableAdsButton(u->offersAds(), false, u->UnlockWithAdsButtonText());
    }
    ShowCrystalAffordability();
}

void NewStoreUIButtons::Hide() {
    EnablePlayButton(false);
    EnableCrystalButton(false, false, "");
    EnableAdsButton(false, false, "");
}

void NewStoreUIButtons::ShowPlayButtonOnly() {
    EnablePlayButton(true);
    EnableCrystalButton(false, false, "");
    EnableAdsButton(false, false, "");
}

// Runs from each Enable method even when nothing spins, so every step here has to hold for an idle
// button too.
void NewStoreUIButtons::StopSpinner() {
    activeSpinner = false;
    spinnerTimeout_.Kill();
    spin_.Kill();
    if (StoreUI* store = StoreUI::Instance()) {
        store->RestoreTouch();
    }
    if (engine::RectTransform* spinner = adsButtonSpinner.Get()) {
        spinner->transform().SetLocalEulerAngles({0, 0, 0});
        spinner->gameObject().SetActive(false);
    }
    if (adsButton.canvasGroup) {
        // Follows whether the button is shown, so that a hidden one does not start catching
        // touches when a spinner ends.
        adsButton.canvasGroup->blocksRaycasts = adsButton.isShown();
    }
}

void NewStoreUIButtons::EnablePlayButton(bool _enabled) {
    StopSpinner();
    // The pulse loops without end, so it is killed here or it would go on scaling a hidden button.
    pulse_.Kill();
    engine::RectTransform* rect = playButton.rectTransform.Get();
    if (!_enabled) {
        playButton.Hide();
        return;
    }
    playButton.Show();
    if (rect) {
        // One endless pulse at a time.
        pulse_ = engine::TweenLocalScale(rect->transform(), 1.1f, 0.5f)
                     .SetDelay(0.5f)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetEase(engine::Ease::Linear)
                     .SetUnscaledTime();
    }
}

void NewStoreUIButtons::EnableCrystalButton(bool _enabled, bool _isSecondaryButton,
                                            const std::string& _text) {
    StopSpinner();
    crystalButton.Enable(_enabled, _text, AnchorPosY(_isSecondaryButton));
}

void NewStoreUIButtons::EnableAdsButton(bool _enabled, bool _isSecondaryButton,
                                        const std::string& _text) {
    StopSpinner();
    Data::DataManager* data = StoreButtonsData(*this);
    // A missing DataManager counts as no connection. Only the content depends on this; the button
    // itself follows _enabled.
    bool connected = data && data->internetConnection;
    if (engine::GameObject* content = adsButtonData.Get()) {
        content->SetActive(_enabled && connected);
    }
    adsButton.Enable(_enabled, _text, AnchorPosY(_isSecondaryButton));
}

void NewStoreUIButtons::EnableAdsButtonSpinner(bool _enabled) {
    if (!_enabled) {
        StopSpinner();
        return;
    }
    // Leaving before activeSpinner is set means a button that isn't visible never blocks the
    // store's touches.
    if (!adsButton.isVisible()) {
        return;
    }
    activeSpinner = true;
    if (StoreUI* store = StoreUI::Instance()) {
        store->BlockTouch();
    }
    if (adsButton.canvasGroup) {
        adsButton.canvasGroup->blocksRaycasts = false;
    }
    if (engine::GameObject* content = adsButtonData.Get()) {
        content->SetActive(false);
    }
    if (engine::RectTransform* spinner = adsButtonSpinner.Get()) {
        spin_.Kill();
        // The turn is relative, so it starts from zero to keep the arc from beginning at the angle
        // an earlier spin stopped at.
        spinner->transform().SetLocalEulerAngles({0, 0, 0});
        spinner->gameObject().SetActive(true);
        // Each loop adds another -360 degrees to the last, giving one clockwise turn every 0.8
        // seconds with no jump between loops.
        spin_ = engine::TweenLocalRotation(spinner->transform(), {0, 0, -360}, 0.8f,
                                           engine::RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetLoops(-1, engine::LoopType::Incremental)
                    .SetEase(engine::Ease::Linear)
                    .SetUnscaledTime();
    }
}

void NewStoreUIButtons::ShowCrystalAffordability() {
    engine::Image* face = crystalButtonFace.Get();
    StoreUI2* carousel = storeUI2.Get();
    if (face && carousel) {
        // The balance test belongs to the carousel, which knows the selected item; this only picks
        // the colour, and the press handler tests again.
        face->color = carousel->EnoughCrystals() ? crystalButtonColor : crystalButtonShortColor;
    }
}

void NewStoreUIButtons::OnPlayButtonClicked() {
    StoreUI* store = StoreUI::Instance();
    if (!store || !store->interactable) {
        return;
    }
    store->PlaySelected();
}

void NewStoreUIButtons::OnUnlockWithCrystalsClicked() {
    StoreUI2* carousel = storeUI2.Get();
    StoreUI* store = StoreUI::Instance();
    StoreUI2Item* item = carousel ? carousel->selectedItem.Get() : nullptr;
    StoreUIItemUnlocker* unlocker = item ? item->storeItemUnlocker.Get() : nullptr;
    // An unlocker can only come from a carousel, so once it is known to be set, the carousel can
    // be used without a test of its own.
    if (!store || !store->interactable || !unlocker || !carousel->EnoughCrystals()) {
        return;
    }
    unlocker->UnlockWithCrystals();
}

void NewStoreUIButtons::OnUnlockWithAdsClicked() {
    StoreUI* store = StoreUI::Instance();
    // A press during the wait is refused, so one request is pending at a time until the result or
    // the time-out.
    if (activeSpinner || !store || !store->interactable) {
        return;
    }
    StoreUI2* carousel = storeUI2.Get();
    StoreUI2Item* item = carousel ? carousel->selectedItem.Get() : nullptr;
    if (!item) {
        return;
    }
    EnableAdsButtonSpinner(true);
    // Each press has its own time-out; an earlier one must not stop this spinner.
    spinnerTimeout_.Kill();
    spinnerTimeout_ = engine::Tweens()
                          .DelayedCall(
                              kStoreSpinnerTimeout,
                              [this] {
                                  // The spinner may never have started, as EnableAdsButtonSpinner
                                  // does nothing for a button that isn't visible, though the
                                  // time-out is set regardless.
                                  if (activeSpinner) {
                                      EnableAdsButtonSpinner(false);
                                  }
                              },
                              true)
                          .SetLink(this);
    if (Ads::AdsManager* ads = Ads::AdsManager::Find()) {
        // The object's name travels with the request and comes back in OnCharacterAdWatched, where
        // it finds the item to credit.
        ads->ShowRewarded(Ads::AdsManager::AdReward::Character, item->gameObject().name());
    }
}

void NewStoreUIButtons::OnCharacterAdWatched(const std::string& itemName) {
    // Credited to the item that asked, whichever is current when the result arrives.
    if (StoreUI2* carousel = storeUI2.Get()) {
        if (StoreUI2Item* item = carousel->FindItem(itemName)) {
            StoreUIItemUnlocker* unlocker = item->storeItemUnlocker.Get();
            // Items that offer no advertisements gain no count, even if a result arrives in their
            // name.
            if (unlocker && unlocker->offersAds()) {
                unlocker->IncrementAdCount();
            }
        } else {
            engine::Log::Warning("A watched advertisement for an unknown store item: " + itemName,
                                 this);
        }
    }
    // A result later than the time-out still counts for its item, but finds the spinner already
    // stopped.
    if (activeSpinner) {
        EnableAdsButtonSpinner(false);
    }
}

void NewStoreUIButtons::OnSettingsClicked() {
    StoreUI* store = StoreUI::Instance();
    if (!store || !store->interactable || activeSpinner) {
        return;
    }
    engine::Trace::Record("store_settings", {});
    onSettingsClicked.Invoke();
}

}  // namespace Reachling::UI
