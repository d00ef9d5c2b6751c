/*
 * Runs the ad service with a house advertisement as its provider and steps the engine frame by
 * frame to see when results arrive. AdFixture installs the provider, turns seconds into ticks and
 * collects each result its showings report. A test initialises the service, shows a placement,
 * lets time pass and then looks at the results and at whether a showing is still running.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/AdService.h"
#include "engine/services/HouseAdProvider.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// An engine whose ad service uses a house advertisement with the given settings.
struct AdFixture {
    explicit AdFixture(HouseAdSettings settings = {}) {
        service().SetProvider(std::make_unique<HouseAdProvider>(settings));
    }
    AdService& service() { return engine.Module<AdService>(); }
    // Counts 60 ticks to the second and rounds to the nearest whole frame: 4.8 seconds gives 288.
    // Without the added half, a product just below a whole number would lose a frame.
    void Run(float seconds) {
        int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Tick();
        }
    }
    // Shows the placement and records every result.
    bool Show() {
        // The callback writes into this fixture, so the fixture must stay in place while a showing
        // runs.
        return service().Show("rewardedVideo", [this](AdResult r) { results.push_back(r); });
    }

    Engine engine;
    std::vector<AdResult> results;
};

TEST(AdServiceTest, NothingIsReadyBeforeInitialisation) {
    AdFixture ads;
    EXPECT_FALSE(ads.service().IsReady("rewardedVideo"));
    EXPECT_FALSE(ads.Show());
    ads.Run(1);
    // A refused showing returns false and reports no result, even after a second has passed.
    EXPECT_TRUE(ads.results.empty());
}

TEST(AdServiceTest, InitialisesOnceWithTheFirstIdentifier) {
    AdFixture ads;
    ads.service().Initialize("first", true);
    ads.service().Initialize("second", false);
    EXPECT_EQ(ads.service().gameId(), "first");
    EXPECT_TRUE(ads.service().testMode());
}

TEST(AdServiceTest, HouseAdvertisementEndsAsItsSettingsSay) {
    struct Case {
        const char* name;
        HouseAdAvailability availability;
        bool pressClose;
        bool accepted;
        // Empty when the showing is refused and no result may arrive.
        std::optional<AdResult> result;
        float endsBy;  // seconds after the showing
    };
    const Case cases[] = {
        {"watched to the end", HouseAdAvailability::Ready, false, true, AdResult::Finished, 5.1f},
        {"closed early", HouseAdAvailability::Ready, true, true, AdResult::Skipped, 0.2f},
        {"unavailable", HouseAdAvailability::Unavailable, false, false, std::nullopt, 6},
        {"failing", HouseAdAvailability::Fail, false, true, AdResult::Failed, 0.1f},
    };
    for (const Case& c : cases) {
        HouseAdSettings settings;
        settings.availability = c.availability;
        AdFixture ads(settings);
        ads.service().Initialize("game", true);
        ads.engine.Tick();
        EXPECT_EQ(ads.Show(), c.accepted) << c.name;
        if (c.pressClose) {
            ads.engine.Tick();
            // The button is found by its path, so renaming either object breaks this case.
            EXPECT_TRUE(EventSystem::ClickByPath(ads.engine, "HouseAd/Close")) << c.name;
        }
        ads.Run(c.endsBy);
        if (c.result) {
            ASSERT_EQ(ads.results.size(), 1u) << c.name;
            EXPECT_EQ(ads.results[0], *c.result) << c.name;
        } else {
            EXPECT_TRUE(ads.results.empty()) << c.name;
        }
        // Long enough for another whole countdown, so a second result or a showing that doesn't
        // end would come to light.
        ads.Run(6);
        EXPECT_LE(ads.results.size(), 1u) << c.name << ": one result per showing";
        EXPECT_FALSE(ads.service().IsShowing()) << c.name;
    }
}

TEST(AdServiceTest, FinishedComesOnlyAfterTheCountdown) {
    AdFixture ads;
    ads.service().Initialize("game", true);
    ASSERT_TRUE(ads.Show());
    ads.Run(4.8f);
    EXPECT_TRUE(ads.results.empty());
    EXPECT_TRUE(ads.service().IsShowing());
    // 4.8 and 0.3 make 5.1 seconds, so the end has to fall between those two moments.
    ads.Run(0.3f);
    ASSERT_EQ(ads.results.size(), 1u);
    EXPECT_EQ(ads.results[0], AdResult::Finished);
}

TEST(AdServiceTest, ASecondShowingWhileOneRunsIsRefused) {
    AdFixture ads;
    ads.service().Initialize("game", true);
    ASSERT_TRUE(ads.Show());
    EXPECT_FALSE(ads.Show());
    ads.Run(5.5f);
    // The refused showing adds no result of its own, and the running one still finishes.
    EXPECT_EQ(ads.results.size(), 1u);
}

TEST(AdServiceTest, SlowProviderIsReadyOnlyAfterLoading) {
    HouseAdSettings settings;
    settings.loadSeconds = 2;
    AdFixture ads(settings);
    ads.service().Initialize("game", true);
    ads.Run(1);
    EXPECT_FALSE(ads.service().IsReady("rewardedVideo"));
    // 2.2 seconds have now passed, just over the 2 that loading takes.
    ads.Run(1.2f);
    EXPECT_TRUE(ads.service().IsReady("rewardedVideo"));
}

TEST(AdServiceTest, CountdownStandsStillOutOfFocus) {
    AdFixture ads;
    ads.service().Initialize("game", true);
    ASSERT_TRUE(ads.Show());
    ads.Run(2);
    ads.engine.SetApplicationFocus(false);
    // Twice the length of the countdown, so it would end here if time counted without focus.
    ads.Run(10);
    EXPECT_TRUE(ads.results.empty()) << "no reward earned in the background";
    ads.engine.SetApplicationFocus(true);
    // 2 and 3.2 seconds in focus make 5.2, enough to finish.
    ads.Run(3.2f);
    ASSERT_EQ(ads.results.size(), 1u);
    EXPECT_EQ(ads.results[0], AdResult::Finished);
}

}  // namespace
}  // namespace engine
