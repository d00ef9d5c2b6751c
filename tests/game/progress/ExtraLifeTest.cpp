/*
 * Follows the extra life from its offer through pick-up, flight and use, calling the manager
 * directly and advancing frames by hand. The fixture adds a tagged camera and a level manager to
 * the shared screens and ticks once before a test sets the fail count. An offer depends on that
 * count, so the tests set it first, then show, take or use the life. What they compare is the
 * saved flag, the icon and the number of pull-backs.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/levels/LevelManager.h"
#include "game/progress/ExtraLifeManager.h"
#include "game/progress/ExtraLifeUI.h"
#include "game/progress/GameplayUI.h"
#include "game/progress/ScreensFixture.h"

namespace Reachling::testing {
namespace {

// The screens with a level manager whose fail count the test sets.
struct ExtraLifeFixture : ScreensFixture {
    ExtraLifeFixture() {
        engine::GameObject& camera = engine.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>().orthographicSize = 11.5f;
        levels = &engine.CreateObject("LevelManager").AddComponent<LevelManager>();
        engine.Tick();
    }
    ExtraLifeManager& life() { return *screens.extraLife; }
    bool Saved() { return saves().Load<bool>("main.txt", "withExtraSnake", false); }
    bool IconShown() { return screens.gameplay->extraLifeUI->isShown(); }
    LevelManager* levels = nullptr;
};

TEST(ExtraLifeTest, OfferedFromTheThirdAttemptUnlessHeld) {
    struct Case {
        int failCount;
        bool held;
        bool offered;
    };
    // A fail count of 2 is the third attempt and the first with an offer: 0 and 1 give none, 2 and
    // 5 give one, and 3 gives none here because a life is already held.
    for (Case c : {Case{0, false, false}, Case{1, false, false}, Case{2, false, true},
                   Case{5, false, true}, Case{3, true, false}}) {
        ExtraLifeFixture f;
        f.levels->failCount = c.failCount;
        f.life().withExtraLife = c.held;
        f.life().Init();
        f.life().ShowExtraLife({4, 2}, 0);
        EXPECT_EQ(f.life().HasExtraLifeOffer(0), c.offered) << c.failCount << " " << c.held;
        EXPECT_FALSE(f.life().HasExtraLifeOffer(1));
        if (c.offered) {
            engine::GameObject* pickup = f.life().currentExtraLife.Get();
            ASSERT_NE(pickup, nullptr);
            // The pickup hangs 0.55 below the height passed in, so 2 becomes 1.45.
            EXPECT_NEAR(pickup->transform().position().y, 2 - 0.55f, 1e-4);
            f.life().ShowExtraLife({8, 2}, 0);
            EXPECT_EQ(f.life().currentExtraLife.Get(), pickup) << "one pickup at a time";
        }
    }
}

TEST(ExtraLifeTest, TakingItSavesAndShowsTheIconOnArrival) {
    ExtraLifeFixture f;
    f.levels->failCount = 2;
    f.life().ShowExtraLife({0, 0}, 0);
    ASSERT_TRUE(f.life().HasExtraLifeOffer(0));
    f.life().Get();
    EXPECT_TRUE(f.Saved());
    EXPECT_FALSE(f.life().HasExtraLifeOffer(0)) << "the offer is cleared when taken";
    // With the offer gone, a second take must leave the running flight undisturbed.
    f.life().Get();
    // The flag is already saved at this point although the pickup has not landed: saving does not
    // wait for the flight.
    f.Run(0.5f);
    EXPECT_FALSE(f.IconShown()) << "shown when the pickup arrives";
    f.Run(4);
    EXPECT_TRUE(f.IconShown());
    EXPECT_FALSE(f.life().movingToTargetDestination);
}

TEST(ExtraLifeTest, UsingItSavesAtOnceAndAlwaysPullsBack) {
    ExtraLifeFixture f;
    f.levels->failCount = 2;
    f.life().ShowExtraLife({0, 0}, 0);
    f.life().Get();
    // Spent while the pickup still flies: that flight ends, and one pull-back follows.
    f.life().Use();
    // No life is left for this second use, so it must not add another pull-back to the count
    // checked below.
    f.life().Use();
    EXPECT_FALSE(f.Saved()) << "saved the moment it is spent";
    EXPECT_FALSE(f.life().withExtraLife);
    f.Run(0.2f);
    EXPECT_EQ(f.life().retractions(), 0) << "not before the delay";
    // Half a second after the use in total, so the delay ends between 0.2 and 0.5 seconds.
    f.Run(0.3f);
    EXPECT_EQ(f.life().retractions(), 1) << "no head to fly to: pulled back all the same";
    EXPECT_FALSE(f.IconShown());
    f.Run(2);
    EXPECT_EQ(f.life().retractions(), 1);
}

TEST(ExtraLifeTest, HeldLifeShowsAtStart) {
    ExtraLifeFixture f;
    // The flag is saved before the second manager exists, because a manager reads it when it
    // starts and the fixture's own one has already started without it.
    f.saves().Save("main.txt", "withExtraSnake", true);
    ExtraLifeManager& fresh = f.engine.CreateObject("Second").AddComponent<ExtraLifeManager>();
    f.engine.Tick();
    EXPECT_TRUE(fresh.withExtraLife);
    EXPECT_TRUE(f.IconShown());
}

}  // namespace
}  // namespace Reachling::testing
