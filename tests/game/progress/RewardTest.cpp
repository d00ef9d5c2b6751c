/*
 * Covers what happens to crystals after a level: rolling their value, paying them on the reward
 * screen, counting them up with flying crystals, and multiplying them through a rewarded
 * advertisement. The tests press real buttons by path and run frames, then compare the saved
 * balance with the one they set beforehand. Payment and count-up are separate steps, so the
 * animation is checked against a balance that already holds the reward. The advertisement tests
 * also check that no request stays pending, since a pending one refuses the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/services/FacebookSdk.h"
#include "engine/services/GameAnalyticsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/progress/CollectiblesManager.h"
#include "game/progress/ConfettiBurst.h"
#include "game/progress/CrystalRewardAnimator.h"
#include "game/progress/DataManager.h"
#include "game/progress/RewardUI.h"
#include "game/progress/ScreensFixture.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/NoInternetConnectionManager.h"

namespace Reachling::testing {
namespace {

using UI::CrystalRewardAnimator;
using UI::RewardUI;

// A reward flies as at most 12 crystals, each worth the reward divided by the flights and rounded,
// with halves going to the even number: 18 / 12 = 1.5 gives 2, while 30 / 12 = 2.5 gives 2 and 150
// / 12 = 12.5 gives 12. Flights times worth can therefore miss the reward either way: 13 flies as
// 12, 19 as 24, 150 as 144.
TEST(CrystalFlightTest, FlightsPerReward) {
    struct Case {
        int count, flights, worth;
    };
    const Case cases[] = {{0, 0, 0},   {1, 1, 1},   {12, 12, 1}, {13, 12, 1},
                          {18, 12, 2}, {19, 12, 2}, {30, 12, 2}, {150, 12, 12}};
    for (const Case& c : cases) {
        CrystalRewardAnimator::Flights f = CrystalRewardAnimator::FlightsFor(c.count);
        EXPECT_EQ(f.count, c.flights) << c.count;
        EXPECT_EQ(f.worth, c.worth) << c.count;
    }
}

// The reward is paid before the count-up: every count-up runs from the balance before it up
// to the saved one, whatever the rounding of the flights lost, and saves nothing itself.
TEST(CrystalFlightTest, CountUpReachesTheSavedBalance) {
    struct Case {
        int count;
        int flights;
    };
    for (Case c : {Case{0, 0}, Case{12, 12}, Case{13, 12}, Case{19, 12}, Case{150, 12}}) {
        ScreensFixture f;
        // The saved balance already includes the reward, so the counter has to find its starting
        // value of 7 by subtracting the count.
        f.saves().Save("main.txt", "collectibles", 7 + c.count);
        CrystalRewardAnimator& counter = *f.screens.crystalCounter;
        counter.ShowCounter();
        int callbacks = 0;
        // A reward of 0 is accepted too: it launches no crystal but still calls back once.
        ASSERT_TRUE(counter.ShowCrystals(c.count, {500, 500}, [&] { ++callbacks; }));
        f.engine.Tick();
        EXPECT_LE(counter.currentCount, 7 + c.count) << c.count;
        EXPECT_GE(counter.currentCount, 7) << c.count << ": counts from the balance before";
        // The refused call must leave the running count-up alone, so the final values below
        // contain no trace of these 5 crystals.
        EXPECT_FALSE(counter.ShowCrystals(5, {0, 0}, nullptr)) << "one count-up at a time";
        // Long enough for all 12 flights to leave and arrive, even for the largest reward.
        f.Run(1.5f);
        EXPECT_EQ(callbacks, 1) << c.count;
        EXPECT_EQ(counter.launchedFlights(), c.flights) << c.count;
        EXPECT_EQ(counter.currentCount, 7 + c.count) << c.count;
        EXPECT_EQ(counter.counterTMP->text, std::to_string(7 + c.count)) << c.count;
        EXPECT_EQ(f.SavedCrystals(), 7 + c.count) << c.count;
        EXPECT_FALSE(counter.isCounting());
    }
}

// Nineteen crystals fly as 12 worth 2 each. Starting from 0, nine arrivals show 18 and the tenth
// would make 20, so the counter has to stop at the saved 19.
TEST(CrystalFlightTest, NineteenReachesTheFinalCountAfterTenArrivals) {
    ScreensFixture f;
    f.saves().Save("main.txt", "collectibles", 19);
    CrystalRewardAnimator& counter = *f.screens.crystalCounter;
    counter.ShowCounter();
    counter.ShowCrystals(19, {0, 0}, nullptr);
    f.engine.Tick();
    // Steps one frame at a time to stop at the tenth arrival, while two of the twelve flights are
    // still out.
    while (counter.arrivedFlights() < 10) {
        f.engine.Tick();
    }
    EXPECT_EQ(counter.currentCount, 19);
    // Plays the two arrivals still to come by hand: without the cap they would add 4 more.
    counter.IncrementReward(2);
    counter.IncrementReward(2);
    EXPECT_EQ(counter.currentCount, 19) << "late arrivals leave the final value";
}

// The flying crystals are kept for the next reward: they must set off again whole and opaque,
// not as the last count-up left them (shrunk to nothing and faded out), and no more are made.
TEST(CrystalFlightTest, ALaterCountUpFliesTheKeptCrystalsAfresh) {
    ScreensFixture f;
    f.saves().Save("main.txt", "collectibles", 10);
    CrystalRewardAnimator& counter = *f.screens.crystalCounter;
    engine::Transform& container = *counter.smallCrystalContainer;
    // Counts the crystals in the air and checks their looks on the way. Inactive children are kept
    // ones waiting for a later flight, whose shrunken and faded state does not matter until they
    // set off again.
    auto flying = [&] {
        int active = 0;
        for (engine::Transform* child : container.children()) {
            if (!child->gameObject().activeSelf()) {
                continue;
            }
            ++active;
            EXPECT_GT(child->localScale().x, 0.9f);
            EXPECT_GT(child->gameObject().GetComponent<engine::Image>()->color.a, 0.9f);
        }
        return active;
    };
    // The second round is the one that reuses crystals. The launch count is 5 after each round,
    // not 10 after the second, so it starts over with every count-up.
    for (int reward = 0; reward < 2; ++reward) {
        counter.ShowCounter();
        ASSERT_TRUE(counter.ShowCrystals(5, {500, 500}, nullptr));
        f.engine.Tick();
        // One frame after the start a single crystal of the five is out, because they leave one
        // after another.
        EXPECT_EQ(flying(), 1) << "reward " << reward;
        f.Run(1.5f);
        EXPECT_EQ(flying(), 0) << "reward " << reward << ": hidden once counted";
        EXPECT_EQ(counter.launchedFlights(), 5);
    }
    EXPECT_EQ(container.children().size(), 5u);
}

TEST(CrystalRewardTest, FailedRollClearsTheLastValue) {
    ScreensFixture f;
    CollectiblesManager& crystals = *f.screens.collectibles;
    // A value left from an earlier level, which a failed roll has to bring down to 0 so that it is
    // not paid again.
    crystals.currentCollectibleValue = 4;
    Settings::CrystalReward never;
    never.frequency = 0;
    crystals.settings = &never;
    // A roll of exactly 0 still passes a frequency of 0; a few rolls make sure one fails.
    for (int i = 0; i < 5 && crystals.currentCollectibleValue != 0; ++i) {
        crystals.PlaceCrystal();
    }
    EXPECT_EQ(crystals.currentCollectibleValue, 0);
    EXPECT_FALSE(crystals.availableCollectible);
    // The settings point at a local that is destroyed before the fixture, so they go back to the
    // fixture's own, which the boss placement below uses as well.
    crystals.settings = &f.settings.crystals;
    // The boss value is drawn at random, so one draw would prove little. Both ends, 50 and 150,
    // are allowed, and no draw may come out as 0.
    for (int i = 0; i < 20; ++i) {
        crystals.PlaceCrystalInBoss();
        EXPECT_GE(crystals.currentCollectibleValue, 50);
        EXPECT_LE(crystals.currentCollectibleValue, 150);
    }
}

// One opening of the reward screen: how the advertisement behaves, what the player presses and
// whether the multiplied amount is due. The name serves only to tell the cases apart in failure
// messages.
struct RewardCase {
    const char* name;
    engine::HouseAdAvailability availability;
    // What the player does: watch, skip, or press plain after pressing the advertisement.
    enum Action { Plain, DoublePlain, Watch, SkipThenPlain, WatchButPlainFirst } action;
    bool multiplied;
};

// Each opening pays exactly once, multiplied only for an advertisement watched to the end
// while its request was still pending.
TEST(CrystalRewardTest, EachOpeningPaysOnce) {
    using engine::HouseAdAvailability;
    const RewardCase cases[] = {
        {"plain", HouseAdAvailability::Ready, RewardCase::Plain, false},
        {"double press", HouseAdAvailability::Ready, RewardCase::DoublePlain, false},
        {"watched", HouseAdAvailability::Ready, RewardCase::Watch, true},
        {"skipped then plain", HouseAdAvailability::Ready, RewardCase::SkipThenPlain, false},
        {"failing then plain", HouseAdAvailability::Fail, RewardCase::SkipThenPlain, false},
        {"unavailable then plain", HouseAdAvailability::Unavailable, RewardCase::SkipThenPlain,
         false},
        {"plain while the ad shows", HouseAdAvailability::Ready, RewardCase::WatchButPlainFirst,
         false},
    };
    for (const RewardCase& c : cases) {
        ScreensFixture f(c.availability);
        f.saves().Save("main.txt", "collectibles", 10);
        // Four crystals on top of a balance of 10: the plain reward must end at 14, the watched
        // one at 10 plus 4 times the multiplier.
        f.screens.collectibles->currentCollectibleValue = 4;
        RewardUI& reward = *f.screens.reward;
        int collected = 0;
        reward.onRewardCollected.Add([&] { ++collected; });
        reward.Show(7, true);
        EXPECT_EQ(reward.currentLevelTMP->text, "7");
        EXPECT_EQ(reward.nextLevelTMP->text, "8");
        EXPECT_EQ(reward.levelCompleteTMP->text, "LEVEL 7 COMPLETE!");
        EXPECT_EQ(reward.rewardWithAdsTMP->text, std::to_string(4 * reward.multiplier()));
        f.Run(0.2f);
        switch (c.action) {
            case RewardCase::Plain:
                EXPECT_TRUE(f.Click(kRewardButton)) << c.name;
                break;
            case RewardCase::DoublePlain:
                EXPECT_TRUE(f.Click(kRewardButton)) << c.name;
                // The first press has taken the reward, so the button no longer accepts one even
                // though the screen is still closing.
                EXPECT_FALSE(f.Click(kRewardButton)) << c.name;
                break;
            case RewardCase::Watch:
                EXPECT_TRUE(f.Click(kRewardWithAdsButton)) << c.name;
                EXPECT_FALSE(f.Click(kRewardWithAdsButton)) << c.name;
                // Runs past the end of the advertisement, which then finishes without a press on
                // its close button.
                f.Run(5.2f);
                break;
            case RewardCase::SkipThenPlain:
                EXPECT_TRUE(f.Click(kRewardWithAdsButton)) << c.name;
                f.Run(0.3f);
                // The result is left unchecked because the failing and unavailable cases come
                // through here too, and they need not have an advertisement to close.
                f.Click(kCloseAd);
                f.Run(0.2f);
                EXPECT_FALSE(f.Click(kRewardWithAdsButton)) << c.name << ": stays blocked";
                EXPECT_TRUE(f.Click(kRewardButton)) << c.name;
                break;
            case RewardCase::WatchButPlainFirst:
                EXPECT_TRUE(f.Click(kRewardWithAdsButton)) << c.name;
                f.Run(1);
                // Scripts can reach the plain button under the advertisement's panel.
                EXPECT_TRUE(f.Click(kRewardButton)) << c.name;
                // Lets the advertisement run out after the plain reward is paid. Its late result
                // must neither pay again nor raise the amount.
                f.Run(5);
                break;
        }
        // The closing and the count-up need time to finish before the screen can be checked as
        // closed.
        f.Run(2);
        int expected = 10 + (c.multiplied ? 4 * reward.multiplier() : 4);
        EXPECT_EQ(f.SavedCrystals(), expected) << c.name;
        EXPECT_EQ(collected, 1) << c.name;
        EXPECT_FALSE(reward.isOpen()) << c.name;
        EXPECT_FALSE(f.screens.ads->hasPendingRequest()) << c.name;
    }
}

// Adds up the live pieces of all bursts, so the checks do not depend on which side threw them.
int ConfettiPieces(const RewardUI& reward) {
    int pieces = 0;
    for (const auto& burst : reward.confettiEffects) {
        pieces += burst->pieceCount();
    }
    return pieces;
}

TEST(CrystalRewardTest, ConfettiCelebratesACompletedLevelAndFallsAway) {
    ScreensFixture f;
    RewardUI& reward = *f.screens.reward;
    ASSERT_EQ(reward.confettiEffects.size(), 2u);
    reward.Show(3, false);
    f.Run(0.5f);
    EXPECT_EQ(ConfettiPieces(reward), 0) << "no completion, no confetti";
    // The first opening has to be closed completely before the same screen can be opened again for
    // a completed level.
    reward.Hide();
    f.Run(0.3f);

    reward.Show(3, true);
    f.Run(0.1f);
    // Taken 0.1 seconds after opening and compared at 0.7 seconds: a higher count then can only
    // come from newly thrown pieces.
    const int firstWave = ConfettiPieces(reward);
    EXPECT_GT(firstWave, 0);
    f.Run(0.6f);
    EXPECT_GT(ConfettiPieces(reward), firstWave) << "a second wave follows";
    // Pieces thrown from the lower corners rise well into the screen before they fall.
    float highest = -1e9f;
    for (const auto& burst : reward.confettiEffects) {
        highest = std::max(highest, burst->HighestPiece());
    }
    EXPECT_GT(highest, 1000.0f);
    f.Run(7);
    EXPECT_EQ(ConfettiPieces(reward), 0) << "every piece ends";
    EXPECT_FALSE(reward.confettiEffects[0]->isPlaying());

    reward.Show(4, true);
    f.Run(0.8f);
    // Hiding ends the throwing but keeps the pieces in the air, so an empty screen at once takes
    // the explicit clearing below.
    reward.Hide();
    EXPECT_GT(ConfettiPieces(reward), 0) << "closing stops the cannons, pieces finish falling";
    reward.ClearConfettiParticles();
    EXPECT_EQ(ConfettiPieces(reward), 0);
}

// Offline the advertisement buttons cannot be pressed; back online they can again, except one
// the screen itself has closed for this opening.
TEST(CrystalRewardTest, TheConnectionSwitchLeavesTheScreensOwnBlockAlone) {
    ScreensFixture f;
    // Starting from 0, the final balance of 4 can only be the plain reward.
    f.saves().Save("main.txt", "collectibles", 0);
    f.screens.collectibles->currentCollectibleValue = 4;
    NoInternetConnectionManager& offline = *f.screens.offlineSwitch;
    RewardUI& reward = *f.screens.reward;
    // The holder starts analytics once online: its outboxes go with the saves.
    engine::AnalyticsChannelConfig channels;
    channels.directory = f.saveDir;
    f.engine.Module<engine::GameAnalyticsSdk>().Configure(channels);
    f.engine.Module<engine::FacebookSdk>().Configure(channels);
    auto& data = f.engine.CreateObject("DataManager").AddComponent<Data::DataManager>();
    f.Run(0.5f);  // its start-up checks have found the connection and ended
    // From here the test plays the connection by hand. Both the holder's flag and the switch are
    // offline before the screen opens, so it opens without a connection.
    data.internetConnection = false;
    offline.SetConnectionStatus(false);
    reward.Show(2, true);
    f.Run(0.2f);
    EXPECT_FALSE(reward.animatingRewardWithAdsButton) << "offline: no pulse";
    EXPECT_FALSE(f.Click(kRewardWithAdsButton));
    offline.SetConnectionStatus(true);
    EXPECT_TRUE(f.Click(kRewardWithAdsButton));
    f.Run(0.3f);
    // Closing early counts as skipping, and a skip blocks the advertisement button until the next
    // opening.
    f.Click(kCloseAd);
    f.Run(0.2f);
    // Going offline and back is the critical step: a switch that simply enabled its buttons on
    // return would undo the screen's own block.
    offline.SetConnectionStatus(false);
    offline.SetConnectionStatus(true);
    EXPECT_FALSE(f.Click(kRewardWithAdsButton)) << "skipped: blocked for this opening";
    // The block concerns the advertisement alone; the plain reward can still be taken and pays its
    // 4 crystals.
    EXPECT_TRUE(f.Click(kRewardButton));
    f.Run(2);
    EXPECT_EQ(f.SavedCrystals(), 4);
    ASSERT_EQ(offline.buttons.size(), 2u);
    EXPECT_EQ(offline.buttons[0]->gameObject().name(), "ContinueButton");
    // The analytics state is static and outlives this test's engine, so it is cleared for the
    // tests that follow.
    Analytics::AnalyticsEvents::Reset();
}

TEST(AdsManagerTest, TheHouseAdvertisementSpeaksThePlayersLanguageAndShowsItsBadge) {
    Settings::LanguageSettings tables;
    // Uses the game's real language file, so a changed translation there has to be changed in the
    // cases below as well.
    ASSERT_TRUE(tables.Load(REACHLING_ASSETS_DIR "/languages/language_settings.json"));
    struct Case {
        LanguageSet language;
        const char* badge;
        const char* title;
        const char* font;
    };
    // English and German share the badge and the font. Japanese changes both, since DejaVu Sans
    // has no glyphs for its characters.
    const Case cases[] = {
        {LanguageSet::english, "AD", "STRETCH FURTHER", "DejaVuSans-Bold"},
        {LanguageSet::german, "AD", "NOCH WEITER STRECKEN", "DejaVuSans-Bold"},
        {LanguageSet::japanese, "広告", "もっと伸びよう", "NotoSansCJK-JP-Bold"},
    };
    for (const Case& c : cases) {
        ScreensFixture f;
        auto& language =
            f.engine.CreateObject("LanguageSelectUI").AddComponent<UI::LanguageSelectUI>();
        language.settings = &tables;
        f.engine.Tick();  // it has started and picked the run's language
        // Set after the tick, because the language picked at the start would replace an earlier
        // choice. It must also come before the advertisement opens, which is when its texts are
        // needed.
        language.languageSet = c.language;
        f.screens.reward->Show(2, true);
        f.Run(0.2f);
        ASSERT_TRUE(f.Click(kRewardWithAdsButton));
        f.Run(0.1f);
        auto text = [&](const char* path) -> engine::Text& {
            engine::GameObject* object = engine::EventSystem::FindByPath(f.engine, path);
            EXPECT_TRUE(object) << path;
            return *object->GetComponent<engine::Text>();
        };
        EXPECT_EQ(text("HouseAd/Column/Badge/Label").text, c.badge);
        engine::Text& title = text("HouseAd/Column/Card/Title");
        EXPECT_EQ(title.text, c.title);
        EXPECT_EQ(title.font->name(), c.font);
        f.Click(kCloseAd);
        f.Run(0.2f);
    }
}

TEST(AdsManagerTest, CharacterAdvertisementCountsOnlyWhenWatched) {
    struct Case {
        engine::HouseAdAvailability availability;
        bool closeEarly;
        int counted;
    };
    // Only the advertisement left running to its end counts. Closing it after half a second, a
    // failure and an unavailable advertisement all give 0.
    for (Case c : {Case{engine::HouseAdAvailability::Ready, false, 1},
                   Case{engine::HouseAdAvailability::Ready, true, 0},
                   Case{engine::HouseAdAvailability::Fail, false, 0},
                   Case{engine::HouseAdAvailability::Unavailable, false, 0}}) {
        ScreensFixture f(c.availability);
        Ads::AdsManager& ads = *f.screens.ads;
        std::vector<std::string> watched;
        ads.onCharacterAdWatched.Add([&](const std::string& item) { watched.push_back(item); });
        ads.ShowRewarded(Ads::AdsManager::AdReward::Character, "tree");
        // The second request is made in every case, but its refusal is demanded only when the
        // advertisement is ready. Otherwise the first request may already have ended, and then a
        // new one need not be refused.
        EXPECT_FALSE(ads.ShowRewarded(Ads::AdsManager::AdReward::Character, "tank") &&
                     c.availability == engine::HouseAdAvailability::Ready)
            << "one request pending at a time";
        if (c.closeEarly) {
            f.Run(0.5f);
            f.Click(kCloseAd);
        }
        // Runs past the full length even after an early close, so a count that came late would
        // still be noticed.
        f.Run(5.5f);
        ASSERT_EQ(static_cast<int>(watched.size()), c.counted);
        if (c.counted) {
            // The item comes from the first request: the refused one for the tank has not replaced
            // it.
            EXPECT_EQ(watched[0], "tree");
        }
        EXPECT_FALSE(ads.hasPendingRequest());
    }
}

TEST(AdsManagerTest, WithoutSettingsAdvertisementsAreOff) {
    ScreensFixture f;
    EXPECT_NE(Ads::AdsManager::Find(), nullptr);
    f.screens.ads->settings = nullptr;
    EXPECT_FALSE(f.screens.ads->ShowRewarded(Ads::AdsManager::AdReward::Crystal));
    // Starting without settings must get by with a warning. The whole log is searched for it, as
    // other lines may surround it.
    f.screens.ads->Init();
    bool warned = false;
    for (const LogCapture::Line& line : f.log.lines()) {
        warned = warned || line.message.find("no settings") != std::string::npos;
    }
    EXPECT_TRUE(warned);
}

// Uses a bare engine because the fixture's screens already bring an advertisement manager. The
// second check would find one that the search had created as a side effect.
TEST(AdsManagerTest, FindCreatesNothing) {
    engine::Engine engine;
    EXPECT_EQ(Ads::AdsManager::Find(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Ads::AdsManager>(), nullptr);
}

}  // namespace
}  // namespace Reachling::testing
