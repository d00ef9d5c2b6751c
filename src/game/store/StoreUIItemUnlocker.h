#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Reachling::Settings {
struct StoreItemSettings;
}

namespace Reachling::UI {

// The lock state of one store item and the advertisements watched for it, kept in
// "snakes.txt" under keys made of a prefix and the item's object name. An item without a
// price record is free.
class StoreUIItemUnlocker : public engine::Component {
public:
    const Settings::StoreItemSettings* itemSettings = nullptr;
    int adsWatched = 0;
    bool isLocked = true;

    // Reads the saved state. An item whose watched advertisements already reach its count is
    // unlocked here: the program may have stopped between saving the count and the unlock.
    void LoadState();
    void SaveState();
    void Unlock();
    // Locks the item again; nothing in play calls it.
    void Lock();
    // Counts one watched advertisement for this item, unlocking it with the last one needed.
    void IncrementAdCount();
    // Pays the price from the crystal balance: the unlock is saved first, then the balance,
    // so a program stopped between the two keeps both the crystals and the character.
    // Nothing happens, and false is returned, when the balance is short or the item is
    // already unlocked.
    bool UnlockWithCrystals();
    // "1/3": advertisements watched of those needed.
    std::string UnlockWithAdsButtonText() const;

    bool isFree() const;
    bool offersCrystals() const;
    bool offersAds() const;
    int crystalPrice() const;
    // The saved-state keys of this item.
    std::string LockKey() const;
    std::string AdsWatchedKey() const;

private:
    // The unlock in memory, after its state is saved: the log line and the buttons.
    void MarkUnlocked();
    bool IsSelected() const;
};

}  // namespace Reachling::UI
