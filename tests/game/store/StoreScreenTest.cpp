/*
 * Drives the complete store screen through touches, clicks and simulated time, and checks what the
 * player would see and what reaches the rest of the game. Most tests open the store, bring an item
 * to rest in the carousel and then look at the buttons. Time matters throughout: presses count
 * only some while after opening, the spinner has a time limit, and the carousel needs frames to
 * settle. Each fixture owns its engine, so a loop over cases builds a new one per pass.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Trace.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/character/SnakeManager.h"
#include "game/character/SnakeSettings.h"
#include "game/services/AdsManager.h"
#include "game/store/CharacterSelectOrder.h"
#include "game/store/StoreFixture.h"
#include "game/ui/UICharacterAnimator.h"

namespace Reachling::testing {
namespace {

using engine::HouseAdAvailability;

// Builds the rectangle from two opposite corners, 0 as the lower left and 2 as the upper right,
// which holds as long as the element is not rotated.
engine::Rect StoreScreenRect(const engine::RectTransform& rt) {
    engine::Vector3 c[4];
    rt.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

TEST(StoreScreenTest, PlayHandsTheCurrentCharacterOverOnlyOnceTheButtonsTakePresses) {
    struct Case {
        const char* testCharacter;
        const char* plays;
    };
    // In the first case the selected item is played. In the second the test character named in the
    // settings takes its place, whatever is selected.
    for (Case c : {Case{"", kFreeItem}, Case{"Tank", "Tank"}}) {
        SCOPED_TRACE(c.plays);
        StoreFixture f;
        Settings::SnakeSettings snake;
        snake.testCharacter.name = c.testCharacter;
        f.store->settings = &snake;
        auto& snakes = f.engine.CreateObject("SnakeManager").AddComponent<SnakeManager>();
        snakes.defaultSnake.name = "DefaultSnake";
        f.Open();
        f.Select(kFreeItem);
        // Closing and reopening starts the waiting time again with the item already selected. The
        // first click comes 0.3 seconds after opening and must do nothing; the second comes after
        // about 0.6 and must play.
        f.store->Hide();
        f.store->Show();
        f.Run(0.3f);
        ASSERT_TRUE(f.buttons().playButton.isShown());
        f.Click(UI::kStorePlayButtonPath);
        EXPECT_TRUE(f.store->isShowing()) << "pressed within half a second of opening";
        f.Run(0.3f);
        ASSERT_TRUE(f.Click(UI::kStorePlayButtonPath));
        EXPECT_FALSE(f.store->isShowing());
        EXPECT_EQ(snakes.defaultSnake.name, c.plays);
        EXPECT_EQ(f.store->storeUIRoot->activeSelf(), false);
    }
}

TEST(StoreScreenTest, TheCarouselKeepsItsItemAcrossOpenings) {
    StoreFixture f;
    f.Open();
    EXPECT_EQ(f.Selected(), "DefaultSnake");
    f.Select(kAdItem);
    f.store->Hide();
    f.Open();
    EXPECT_EQ(f.Selected(), kAdItem);
}

TEST(StoreScreenTest, ADragHidesTheOfferAndTheSnapOffersTheNextItem) {
    StoreFixture f;
    f.Open();
    engine::RectTransform& view = *f.carousel().scrollSnap->GetComponent<engine::RectTransform>();
    engine::Rect r = StoreScreenRect(view);
    // Starts at 70 percent of the width to leave room for a leftward drag of six steps of 40, 240
    // in all.
    engine::Vector2 from{r.x + r.width * 0.7f, r.y + r.height / 2};
    f.engine.input().QueueTouch(engine::TouchEventType::TouchStart, from);
    f.engine.Tick();
    for (int i = 1; i <= 6; ++i) {
        f.engine.input().QueueTouch(engine::TouchEventType::TouchMove,
                                    {from.x - 40.0f * static_cast<float>(i), from.y});
        // A tick per move lets the carousel see a gradual drag instead of one jump.
        f.engine.Tick();
    }
    // The finger is still down here, so the carousel has not been released to snap.
    f.Run(0.2f);
    EXPECT_FALSE(f.buttons().playButton.isShown()) << "no offer while the carousel moves";
    EXPECT_LT(f.carousel().characterName->color.a, 1);
    // Released where the last move ended, 240 to the left, so the release adds no movement of its
    // own.
    f.engine.input().QueueTouch(engine::TouchEventType::TouchUp, {from.x - 240, from.y});
    f.Run(1.5f);
    EXPECT_EQ(f.Selected(), kFreeItem);
    EXPECT_TRUE(f.buttons().playButton.isShown());
    EXPECT_EQ(f.carousel().characterName->color.a, 1);
    // The current item is drawn full size, its neighbours smaller.
    EXPECT_FLOAT_EQ(f.Item(kFreeItem).transform().localScale().x, 1);
    EXPECT_LT(f.Item(kCrystalItem).transform().localScale().x, 0.8f);
}

TEST(StoreScreenTest, ASelectionLandingOnNothingKeepsThePreviousOne) {
    StoreFixture f;
    f.Open();
    f.Select(kFreeItem);
    // An item that lost its carousel part is nothing to select.
    f.engine.DestroyImmediate(&f.Item(kCrystalItem));
    // Select would not do here: it looks items up by name and asserts that the wanted one becomes
    // selected, which is just what must not happen.
    f.carousel().GoToItem(2);
    f.Run(1.5f);
    EXPECT_EQ(f.Selected(), kFreeItem);
    EXPECT_TRUE(f.buttons().playButton.isShown());
}

TEST(StoreScreenTest, AnItemWithoutUnlockerIsFreeAndOneWithoutFigureIsPassedSafely) {
    StoreFixture f;
    f.Open();
    f.Item(kCrystalItem).storeItemUnlocker = nullptr;
    f.Item(kAdItem).characterAnimator = nullptr;
    f.Select(kCrystalItem);
    EXPECT_TRUE(f.carousel().EnoughCrystals());
    EXPECT_TRUE(f.buttons().playButton.isShown());
    EXPECT_FALSE(f.buttons().crystalButton.isShown());
    f.Select(kAdItem);
    // Moving on from the item without a figure covers leaving it as well as arriving at it.
    f.Select("Elephant");
    EXPECT_EQ(f.Item(kAdItem).itemName, kAdItem) << "no figure: the authored name stays";
}

TEST(StoreScreenTest, TheSpinnerAlwaysGivesTheStoreBackItsTouch) {
    // With no advertisement available a press starts the spinner and nothing else ends it, so the
    // time limit can be observed.
    StoreFixture f(HouseAdAvailability::Unavailable);
    engine::CanvasGroup& panel = *f.store->canvasGroup;
    f.Open();
    f.Select(kAdItem);

    // A failed advertisement leaves the spinner to its time limit.
    ASSERT_TRUE(f.Click(UI::kStoreAdsButtonPath));
    EXPECT_TRUE(f.buttons().activeSpinner);
    EXPECT_FALSE(panel.blocksRaycasts);
    EXPECT_TRUE(f.buttons().adsButtonSpinner->gameObject().activeSelf());
    // The two waits bracket the limit: still spinning after 4.8 seconds, stopped by 5.2.
    f.Run(4.8f);
    EXPECT_TRUE(f.buttons().activeSpinner);
    f.Run(0.4f);
    EXPECT_FALSE(f.buttons().activeSpinner);
    EXPECT_TRUE(panel.blocksRaycasts);
    EXPECT_FALSE(f.buttons().adsButtonSpinner->gameObject().activeSelf());

    // An earlier press's time limit does not stop a later press's spinner.
    ASSERT_TRUE(f.Click(UI::kStoreAdsButtonPath));
    // Counting from the first press, its time limit falls due at about 5 seconds. The second press
    // comes at 1, so its own limit is at about 6. The check at 5.5 lies between the two, and the
    // one at 6.2 after both.
    f.Run(1);
    f.buttons().EnableAdsButtonSpinner(false);
    ASSERT_TRUE(f.Click(UI::kStoreAdsButtonPath));
    f.Run(4.5f);
    EXPECT_TRUE(f.buttons().activeSpinner) << "stopped by the first press's time-out";
    f.Run(0.7f);
    EXPECT_FALSE(f.buttons().activeSpinner);

    // The carousel moving (the buttons hidden) ends the spinner and gives the touch back.
    ASSERT_TRUE(f.Click(UI::kStoreAdsButtonPath));
    // Called directly, so the spinner has to end within the call, without waiting for a frame.
    f.carousel().DeselectItem();
    EXPECT_FALSE(f.buttons().activeSpinner);
    EXPECT_TRUE(panel.blocksRaycasts);
    EXPECT_FALSE(f.buttons().adsButtonSpinner->gameObject().activeSelf());
}

TEST(StoreScreenTest, ThePlayButtonPulsesOnceHoweverOftenItIsShown) {
    StoreFixture f;
    f.Open();
    for (int i = 0; i < 4; ++i) {
        f.buttons().EnablePlayButton(true);
        f.Run(0.3f);
    }
    engine::Transform& play = f.buttons().playButton.rectTransform->transform();
    // The call returns how many tweens it ended, which serves as a count. It also stops the pulse,
    // so it has to come last. Were a pulse added at each showing, the four calls above would give
    // 4.
    EXPECT_EQ(engine::Tweens().KillTweensOf(&play), 1);
}

TEST(StoreScreenTest, WithoutAConnectionTheAdvertisementButtonShowsWithoutItsContent) {
    for (bool connected : {true, false}) {
        StoreFixture f;
        f.Open();
        // Set before the item is selected, so that it is in place when the button appears. The
        // button shows either way, and its content alone follows the connection.
        f.data->internetConnection = connected;
        f.Select(kAdItem);
        EXPECT_TRUE(f.buttons().adsButton.isShown());
        EXPECT_EQ(f.buttons().adsButtonData->activeSelf(), connected);
    }
}

TEST(StoreScreenTest, AnAdvertisementForAnUnknownItemChangesNothing) {
    StoreFixture f;
    f.Open();
    // Raises the event directly with a name that no item has, as if an advertisement had been
    // watched for it.
    f.screens.ads->onCharacterAdWatched.Invoke("Nobody");
    bool warned = false;
    for (const std::string& line : f.log.warnings()) {
        warned = warned || line.find("unknown store item") != std::string::npos;
    }
    EXPECT_TRUE(warned);
    EXPECT_EQ(f.Unlocker(kAdItem).adsWatched, 0);
}

TEST(StoreScreenTest, TheSettingsButtonAsksForTheSettingsOnlyWhileTheStoreTakesPresses) {
    StoreFixture f(HouseAdAvailability::Unavailable);
    int asked = 0;
    f.buttons().onSettingsClicked.Add([&asked] { ++asked; });
    f.store->Show();
    // The result is not asserted, because a press this soon after opening is expected to achieve
    // nothing. The counter shows whether it got through.
    f.Click(UI::kStoreSettingsButtonPath);
    EXPECT_EQ(asked, 0);
    f.Run(0.6f);
    ASSERT_TRUE(f.Click(UI::kStoreSettingsButtonPath));
    EXPECT_EQ(asked, 1);
    // The advertisement is unavailable, so the press leaves the spinner running and the settings
    // click that follows has to be ignored.
    f.Select(kAdItem);
    f.Click(UI::kStoreAdsButtonPath);
    f.Click(UI::kStoreSettingsButtonPath);
    EXPECT_EQ(asked, 1) << "not while the spinner runs";
}

TEST(StoreScreenTest, TheStoreFitsTheScreenAtEveryWidth) {
    for (int width : {1080, 1125, 1536}) {
        SCOPED_TRACE(width);
        StoreFixture f(HouseAdAvailability::Ready, width);
        f.SetBalance(0);
        f.Open();
        // An item with both kinds of price shows the crystal and the advertisement button
        // together, so both can be measured in one pass.
        f.Select(kBothItem);
        const engine::Screen& screen = f.engine.screen();
        // The whole rectangle must lie on the screen, and touching an edge is allowed.
        auto inside = [&](const engine::RectTransform& rt) {
            engine::Rect r = StoreScreenRect(rt);
            return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(screen.width) &&
                   r.y + r.height <= static_cast<float>(screen.height);
        };
        EXPECT_TRUE(inside(*f.buttons().adsButton.rectTransform));
        EXPECT_TRUE(inside(*f.buttons().crystalButton.rectTransform));
        EXPECT_TRUE(inside(*f.buttons().settingsButton));
        EXPECT_TRUE(inside(*f.carousel().characterName->rectTransform()));
        engine::Rect current =
            StoreScreenRect(*f.Item(kBothItem).GetComponent<engine::RectTransform>());
        // The selected item is centred to within 2 units: on a screen 1125 wide its middle must be
        // close to 562.5.
        EXPECT_NEAR(current.x + current.width / 2, static_cast<float>(screen.width) / 2, 2);
    }
}

// The store is drawn in the frame that shows it, before its parts have started: that frame
// must already look like the next ones (no padlock on an owned item, no ring before the
// selection grows it, the top bar in its place for the screen).
TEST(StoreScreenTest, TheFrameThatOpensTheStoreShowsItLaidOut) {
    for (int width : {1080, 1125, 1536}) {
        SCOPED_TRACE(width);
        StoreFixture f(HouseAdAvailability::Ready, width);
        // Show is called without a tick after it, unlike Open, so the checks that follow see the
        // store before any frame has run.
        f.store->Show();
        // The carousel lists its items only once it has started, so look the item up here.
        std::vector<UI::StoreUI2Item*> items;
        f.store->gameObject().GetComponentsInChildren(items, true);
        auto owned = std::find_if(items.begin(), items.end(), [](UI::StoreUI2Item* item) {
            return item->gameObject().name() == "DefaultSnake";
        });
        ASSERT_NE(owned, items.end());
        engine::GameObject* badge = (*owned)->lockBadge.Get();
        ASSERT_NE(badge, nullptr);
        EXPECT_FALSE(badge->activeSelf());
        EXPECT_EQ(f.carousel().selectedCircle->transform().localScale().x, 0);
        // Remembered before time runs and compared afterwards, so a top bar that shifts into place
        // later would fail the test.
        engine::Vector2 top = f.buttons().topCanvasAnchor->anchoredPosition();
        f.Run(0.6f);
        EXPECT_FALSE(badge->activeSelf());
        EXPECT_GT(f.carousel().selectedCircle->transform().localScale().x, 0);
        EXPECT_EQ(f.buttons().topCanvasAnchor->anchoredPosition(), top);
    }
}

TEST(StoreScreenTest, TheSelectOrderSpacesTheItemsEvenlyBetweenTheSpacers) {
    StoreFixture f;
    auto& order = *f.carousel().GetComponent<CharacterSelectOrder>();
    // With these numbers the start spacer stands at 100, the first character at 300 and the second
    // at 500. The end spacer comes one step after the last character, at 700 if there were two.
    order.startingPosition = 100;
    order.increments = 200;
    order.height = -30;
    order.ReorderScroller();
    EXPECT_EQ(order.startSpacer->anchoredPosition(), engine::Vector2(100, -30));
    for (size_t j = 0; j < order.characters.size(); ++j) {
        EXPECT_EQ(order.characters[j]->anchoredPosition(),
                  engine::Vector2(100 + 200.0f * static_cast<float>(j + 1), -30));
    }
    EXPECT_EQ(order.endSpacer->anchoredPosition(),
              engine::Vector2(100 + 200.0f * static_cast<float>(order.characters.size() + 1), -30));
    // The spacers take up places in the row but do not count as items, so the carousel's count
    // must equal the number of characters.
    EXPECT_EQ(f.carousel().scrollSnap->itemCount(), static_cast<int>(order.characters.size()));
}

}  // namespace
}  // namespace Reachling::testing
