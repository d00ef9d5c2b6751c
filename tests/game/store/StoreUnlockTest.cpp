/*
 * Exercises how a store item becomes unlocked and what of that reaches the disk: when the store
 * opens on saved state, by spending crystals, by watching advertisements, when the process is
 * killed halfway, and in a later game. A test prepares saves and balance on a StoreFixture, then
 * calls Open so the store takes that state in, selects an item, clicks a button and compares the
 * live objects with the saved values. Lock flags and advertisement counts lie in snakes.txt under
 * keys that end in the item's name, the crystal balance in main.txt. A purchase therefore touches
 * two files, and their order matters.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/save/SaveStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/store/StoreFixture.h"

namespace Reachling::testing {
namespace {

TEST(StoreUnlockTest, TheSavedStateIsReadAsTheItemsPriceAllows) {
    struct Case {
        const char* item;
        bool savedLocked;  // written only when `saveLock`
        bool saveLock;
        int savedAds;  // written only when >= 0
        bool locked;
        int ads;
    };
    const Case cases[] = {
        // A free item ignores whatever is saved for it.
        {kFreeItem, true, true, 2, false, 0},
        // Missing keys: locked, nothing watched.
        {kCrystalItem, false, false, -1, true, 0},
        {kCrystalItem, false, true, -1, false, 0},
        // A count that already reached the price: the program stopped before the unlock.
        {kAdItem, true, true, 1, false, 1},
        {kBothItem, true, true, 1, true, 1},
        {kBothItem, true, true, 2, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        StoreFixture f;
        // A row that switches these writes off leaves the key out altogether, so the store's
        // default for a missing key is what gets tested.
        if (c.saveLock) {
            f.saves().Save("snakes.txt", std::string("store;") + c.item, c.savedLocked);
        }
        if (c.savedAds >= 0) {
            f.saves().Save("snakes.txt", std::string("storeAdsWatched") + c.item,
                           static_cast<std::int32_t>(c.savedAds));
        }
        // The saves must be in place before this call, since the expected lock and count come from
        // them.
        f.Open();
        EXPECT_EQ(f.Unlocker(c.item).isLocked, c.locked);
        EXPECT_EQ(f.Unlocker(c.item).adsWatched, c.ads);
        // These rows saved the lock as true, so a false read back proves that opening the store
        // wrote the unlock itself. That applies to kAdItem with 1 and kBothItem with 2; the free
        // item is left out because its saved lock has no say.
        if (!c.locked && c.savedAds > 0 && std::string(c.item) != kFreeItem) {
            EXPECT_FALSE(f.SavedLocked(c.item)) << "the late unlock is saved";
        }
    }
}

TEST(StoreUnlockTest, CrystalsUnlockWhenTheBalanceCoversThePriceAndAreSpentOnce) {
    struct Case {
        int balance;
        bool unlocks;
        int balanceAfter;
    };
    // The price is 12, so the rows take the exact amount, a surplus, one crystal too few and
    // nothing. A refused purchase must leave the balance as it was.
    for (Case c : {Case{12, true, 0}, Case{40, true, 28}, Case{11, false, 11}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.balance);
        StoreFixture f;
        f.SetBalance(c.balance);
        f.Open();
        f.Select(kCrystalItem);
        EXPECT_EQ(f.carousel().EnoughCrystals(), c.unlocks);
        ASSERT_TRUE(f.buttons().crystalButton.isShown());
        f.Click(UI::kStoreCrystalButtonPath);
        // A second press of the same button finds the item unlocked and spends nothing.
        f.Click(UI::kStoreCrystalButtonPath);
        f.Run(0.5f);
        EXPECT_EQ(f.Unlocker(kCrystalItem).isLocked, !c.unlocks);
        EXPECT_EQ(f.SavedLocked(kCrystalItem), !c.unlocks);
        // A double charge would show here: from 40 one purchase leaves 28, a second would leave
        // 16. The amount in memory, the saved one and the counter's text have to agree.
        EXPECT_EQ(f.data->crystalCount, c.balanceAfter);
        EXPECT_EQ(f.SavedCrystals(), c.balanceAfter);
        EXPECT_EQ(f.store->crystalCounterTMP->text, std::to_string(c.balanceAfter));
        EXPECT_EQ(f.buttons().playButton.isShown(), c.unlocks);
        EXPECT_EQ(f.buttons().crystalButton.isShown(), !c.unlocks);
    }
}

// The program killed at each write of a purchase: the purchase is whole or not there, and no
// crystals are lost without the character.
TEST(StoreUnlockTest, AKillDuringAPurchaseLosesNeitherTheCrystalsNorTheCharacter) {
    struct Case {
        const char* killedWriting;
        bool unlocked;
        int balance;
    };
    const Case cases[] = {
        {"snakes.txt", false, 30},  // before anything is saved
        {"main.txt", true, 30},     // the unlock saved, the balance not yet
        {"", true, 18},             // not killed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killedWriting);
        std::filesystem::path dir;
        {
            StoreFixture f;
            dir = f.saveDir.string() + "-kept";
            // The copy below passes no overwrite option and would throw on files left by an
            // earlier run.
            std::filesystem::remove_all(dir);
            f.SetBalance(30);
            f.Open();
            f.Select(kCrystalItem);
            // The purchase happens in a child process, so that SIGKILL can end it at a chosen
            // write while the parent lives on to inspect the shared save folder. The parent's own
            // fixture makes no purchase.
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                const std::string killAt = c.killedWriting;
                // A save finishes by renaming a file onto its target. Dying just before that
                // rename leaves the target with its earlier content, which is why a kill at
                // main.txt still shows 30 crystals.
                f.saves().SetRenameFunction([killAt](const char* from, const char* to) {
                    std::string target = to;
                    // An ends-with test on the path. The empty name has to be excluded because it
                    // is a suffix of any string, and the size check keeps the unsigned subtraction
                    // from wrapping.
                    if (!killAt.empty() && target.size() >= killAt.size() &&
                        target.compare(target.size() - killAt.size(), killAt.size(), killAt) == 0) {
                        ::raise(SIGKILL);
                    }
                    return std::rename(from, to);
                });
                f.Click(UI::kStoreCrystalButtonPath);
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // Guards the table itself: if the purchase did not write the named file, the child
            // would leave through _exit and the row would prove nothing about a kill.
            EXPECT_EQ(WIFSIGNALED(status), std::strlen(c.killedWriting) > 0);
            std::filesystem::copy(f.saveDir, dir);
        }
        // A new store on the copied folder reads what is on disk, not what a running game
        // remembers. The fallback values, locked and -1, differ from a completed purchase.
        engine::SaveStore reopened(dir);
        EXPECT_EQ(reopened.Load<bool>("snakes.txt", std::string("store;") + kCrystalItem, true),
                  !c.unlocked);
        EXPECT_EQ(reopened.Load<std::int32_t>("main.txt", "collectibles", -1), c.balance);
        std::filesystem::remove_all(dir);
    }
}

TEST(StoreUnlockTest, AdvertisementsCountForTheItemThatAskedAndUnlockItWithTheLastOne) {
    StoreFixture f;
    f.Open();
    f.Select(kBothItem);
    ASSERT_TRUE(f.buttons().adsButton.isShown());
    EXPECT_EQ(f.buttons().adsButton.text->text, "0/2");
    ASSERT_TRUE(f.Click(UI::kStoreAdsButtonPath));
    // A second press while the first is being fetched starts nothing.
    f.Click(UI::kStoreAdsButtonPath);
    EXPECT_TRUE(f.buttons().activeSpinner);
    // The player cannot move the carousel while the spinner runs, but the store may move it.
    f.Select(kCrystalItem);
    f.Run(6);  // the advertisement plays to its end
    // One advertisement for two presses: had the second press started another, the count could
    // have reached 2 and unlocked the item.
    EXPECT_EQ(f.Unlocker(kBothItem).adsWatched, 1);
    EXPECT_EQ(f.SavedAdsWatched(kBothItem), 1);
    EXPECT_EQ(f.Unlocker(kCrystalItem).adsWatched, 0) << "credited to the item that asked";
    EXPECT_FALSE(f.buttons().activeSpinner);

    f.Select(kBothItem);
    EXPECT_EQ(f.buttons().adsButton.text->text, "1/2");
    ASSERT_TRUE(f.Click(UI::kStoreAdsButtonPath));
    f.Run(6);
    EXPECT_FALSE(f.Unlocker(kBothItem).isLocked);
    EXPECT_FALSE(f.SavedLocked(kBothItem));
    // The count stays at the full price after the unlock; it is not cleared.
    EXPECT_EQ(f.SavedAdsWatched(kBothItem), 2);
    EXPECT_TRUE(f.buttons().playButton.isShown());
    EXPECT_FALSE(f.buttons().adsButton.isShown());
}

TEST(StoreUnlockTest, AnItemUnlockedWithCrystalsKeepsItsAdvertisementCount) {
    StoreFixture f;
    // One of the two advertisements is already watched, and 35 crystals are exactly the other
    // price, so the purchase below empties the balance.
    f.saves().Save("snakes.txt", std::string("storeAdsWatched") + kBothItem, 1);
    f.SetBalance(35);
    f.Open();
    f.Select(kBothItem);
    // Both ways offered: the advertisement in the primary place, crystals one step lower.
    float primary = f.buttons().defaultAnchorYPos;
    EXPECT_EQ(f.buttons().adsButton.rectTransform->anchoredPosition().y, primary);
    EXPECT_EQ(f.buttons().crystalButton.rectTransform->anchoredPosition().y,
              primary + f.buttons().secondaryButtonOffset);
    ASSERT_TRUE(f.Click(UI::kStoreCrystalButtonPath));
    EXPECT_FALSE(f.Unlocker(kBothItem).isLocked);
    EXPECT_EQ(f.SavedAdsWatched(kBothItem), 1);
    EXPECT_EQ(f.data->crystalCount, 0);
}

TEST(StoreUnlockTest, TheSavedUnlocksAreReadBackByTheNextGame) {
    std::filesystem::path kept;
    {
        StoreFixture f;
        f.SetBalance(100);
        f.Open();
        f.Select(kCrystalItem);
        ASSERT_TRUE(f.Click(UI::kStoreCrystalButtonPath));
        kept = f.saveDir.string() + "-next";
        std::filesystem::remove_all(kept);
        std::filesystem::copy(f.saveDir, kept);
    }
    StoreFixture next;
    // The fixture's own folder is emptied first, so the new game holds just the files of the
    // previous one.
    std::filesystem::remove_all(next.saveDir);
    std::filesystem::copy(kept, next.saveDir);
    next.saves().SetDirectory(next.saveDir);
    // The progress is loaded again after the directory changed and before the store opens; 100 -
    // 12 leaves the 88 expected below.
    next.data->Load();
    next.Open();
    EXPECT_FALSE(next.Unlocker(kCrystalItem).isLocked);
    EXPECT_EQ(next.data->crystalCount, 88);
    EXPECT_EQ(next.store->collectionTMP->text, "3/29");
    std::filesystem::remove_all(kept);
}

}  // namespace
}  // namespace Reachling::testing
