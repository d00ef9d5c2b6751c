/*
 * Keeps whether a store item is locked and how many advertisements were watched for it, and moves
 * it from locked to unlocked by crystals or by advertisements. LoadState brings the saved values
 * into memory, and each change is written back under keys built from the object's name. Both ways
 * of unlocking end in MarkUnlocked, which records the event and, if the item is the one selected
 * in the carousel, switches the store's buttons to play.
 */
#include "game/store/StoreUIItemUnlocker.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/save/SaveStore.h"
#include "game/progress/CollectiblesManager.h"
#include "game/progress/DataManager.h"
#include "game/progress/Key.h"
#include "game/progress/Path.h"
#include "game/store/NewStoreUIButtons.h"
#include "game/store/StoreItemSettings.h"
#include "game/store/StoreUI.h"
#include "game/store/StoreUI2.h"
#include "game/store/StoreUI2Item.h"

namespace Reachling::UI {

using Data::Key;
using Data::Path;

// The object's name is part of the key, so renaming the object loses its saved state, and two
// items of one name would share it.
std::string StoreUIItemUnlocker::LockKey() const {
    return std::string(Key::STORE_ITEM) + gameObject().name();
}

std::string StoreUIItemUnlocker::AdsWatchedKey() const {
    return std::string(Key::STORE_ITEM_ADS_WATCHED) + gameObject().name();
}

bool StoreUIItemUnlocker::isFree() const {
    return !itemSettings || itemSettings->isFree();
}

// The isFree test comes first because it also covers missing settings, which the second half would
// otherwise read through a null pointer.
bool StoreUIItemUnlocker::offersCrystals() const {
    return !isFree() && itemSettings->crystals;
}

bool StoreUIItemUnlocker::offersAds() const {
    return !isFree() && itemSettings->rewardedAds;
}

int StoreUIItemUnlocker::crystalPrice() const {
    return itemSettings ? itemSettings->crystalCount : 0;
}

// Free items never touch the save. For the others a missing entry reads as locked with no
// advertisements watched, which is the state of an item never dealt with.
void StoreUIItemUnlocker::LoadState() {
    if (isFree()) {
        isLocked = false;
        adsWatched = 0;
        return;
    }
    engine::SaveStore& store = engine().Module<engine::SaveStore>();
    isLocked = store.Load<bool>(Path::CHARACTERS, LockKey(), true);
    adsWatched = store.Load<std::int32_t>(Path::CHARACTERS, AdsWatchedKey(), 0);
    // With an adCount of 3, a saved count of 3 and a lock still saved as true, the item opens
    // here. The test for more than 0 keeps an adCount of 0 from opening an item nobody watched
    // anything for.
    if (isLocked && offersAds() && adsWatched > 0 && adsWatched >= itemSettings->adCount) {
        Unlock();
    }
}

// Writes the lock alone; the advertisement count is saved by IncrementAdCount.
void StoreUIItemUnlocker::SaveState() {
    engine().Module<engine::SaveStore>().Save(Path::CHARACTERS, LockKey(), isLocked);
}

void StoreUIItemUnlocker::Unlock() {
    isLocked = false;
    SaveState();
    MarkUnlocked();
}

void StoreUIItemUnlocker::Lock() {
    isLocked = true;
    SaveState();
}

// Clears the flag itself because IncrementAdCount comes here without passing through Unlock. It
// writes nothing to the save, so the caller must have done that.
void StoreUIItemUnlocker::MarkUnlocked() {
    isLocked = false;
    engine::Log::Info("Unlocked " + gameObject().name(), this);
    engine::Trace::Record("store_unlock", {{"item", gameObject().name()}});
    if (!IsSelected()) {
        return;
    }
    StoreUI* store = StoreUI::Instance();
    if (NewStoreUIButtons* buttons = store ? store->storeUIButtons.Get() : nullptr) {
        buttons->ShowPlayButtonOnly();
    }
}

// Compares the component's identity, not its name. With no carousel or nothing selected, no item
// counts as selected.
bool StoreUIItemUnlocker::IsSelected() const {
    StoreUI2* carousel = StoreUI2::Instance();
    StoreUI2Item* selected = carousel ? carousel->selectedItem.Get() : nullptr;
    return selected && selected->storeItemUnlocker.Get() == this;
}

void StoreUIItemUnlocker::IncrementAdCount() {
    ++adsWatched;
    engine::Trace::Record("store_ad_watched",
                          {{"item", gameObject().name()}, {"watched", adsWatched}});
    if (IsSelected()) {
        StoreUI* store = StoreUI::Instance();
        if (NewStoreUIButtons* buttons = store ? store->storeUIButtons.Get() : nullptr) {
            // Set before the unlock is decided, so the last advertisement also shows its full
            // count, such as 3/3, before the buttons change.
            buttons->adsButton.SetText(UnlockWithAdsButtonText());
        }
    }
    engine::SaveStore& store = engine().Module<engine::SaveStore>();
    // An item already unlocked, or one not sold for advertisements, still has its count raised and
    // saved below, without a second unlock.
    if (isLocked && offersAds() && adsWatched >= itemSettings->adCount) {
        // The count and the unlock in one write.
        store.SaveAll(Path::CHARACTERS, {{AdsWatchedKey(), static_cast<std::int32_t>(adsWatched)},
                                         {LockKey(), false}});
        MarkUnlocked();
        return;
    }
    store.Save(Path::CHARACTERS, AdsWatchedKey(), static_cast<std::int32_t>(adsWatched));
}

bool StoreUIItemUnlocker::UnlockWithCrystals() {
    Data::DataManager* data = engine().FindObjectOfType<Data::DataManager>();
    // The order matters: the data manager is tested before its balance is read. A balance equal to
    // the price is enough and leaves 0.
    if (!isLocked || !offersCrystals() || !data || data->crystalCount < crystalPrice()) {
        return false;
    }
    // Worked out once, so the save, the counter and the store display all show the same figure:
    // 500 crystals and a price of 200 give 300 in each.
    int balance = data->crystalCount - crystalPrice();
    Unlock();
    data->SaveCrystalCount(balance);
    if (CollectiblesManager* crystals = CollectiblesManager::Instance()) {
        crystals->ModifyCrystalCounter(balance);
    }
    if (StoreUI* store = StoreUI::Instance()) {
        store->ShowCrystalCount(balance);
    }
    engine::Trace::Record(
        "store_purchase",
        {{"item", gameObject().name()}, {"price", crystalPrice()}, {"balance", balance}});
    return true;
}

std::string StoreUIItemUnlocker::UnlockWithAdsButtonText() const {
    return std::to_string(adsWatched) + "/" +
           std::to_string(itemSettings ? itemSettings->adCount : 0);
}

}  // namespace Reachling::UI
