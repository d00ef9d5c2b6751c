#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"

using namespace engine;

namespace {

// A full-width carousel of five 300-unit items between two spacers, laid out by the control,
// resting on item 0 with its centre at the screen's centre. The reference screen, so canvas
// units are pixels.
class ScrollSnapTest : public ::testing::Test {
protected:
    ScrollSnapTest() {
        Image& view = ui.Panel("Carousel", nullptr, {0.5f, 0.5f}, {1125, 500});
        view.color = Color::Clear();
        RectTransform& content = ui.Element("Content", &view.transform(), {0, 0.5f}, {0, 500});
        auto spacer = [&](const char* name) {
            ui.Element(name, &content.transform(), {0, 0.5f}, {412.5f, 100});
        };
        spacer("Start");
        for (int i = 0; i < 5; ++i) {
            ui.Panel("Item" + std::to_string(i), &content.transform(), {0, 0.5f}, {300, 300});
        }
        spacer("End");
        snap = &view.gameObject().AddComponent<ScrollSnap>();
        snap->autoLayout = true;
        snap->onSelectionChangeStart.Add([this] { events.push_back("start"); });
        snap->onSelectionChangeEnd.Add([this] { events.push_back("end"); });
        snap->onValueChanged.Add([this](float) {
            if (events.empty() || events.back() != "value") {
                events.push_back("value");
            }
        });
    }

    // Drags from `from` by `distance` pixels in `frames` equal steps, holds still for
    // `holdFrames`, releases, then runs until the list rests.
    void Fling(float from, float distance, int frames, int holdFrames = 0) {
        Vector2 p{from, 1218};
        ui.Touch(TouchEventType::TouchStart, p);
        for (int i = 1; i <= frames; ++i) {
            ui.Touch(TouchEventType::TouchMove,
                     {from + distance * static_cast<float>(i) / static_cast<float>(frames), p.y});
        }
        for (int i = 0; i < holdFrames; ++i) {
            ui.engine.Tick();
        }
        ui.Touch(TouchEventType::TouchUp, {from + distance, p.y});
        RunToRest();
    }
    void RunToRest() {
        settleFrames = 0;
        for (; settleFrames < 600 && snap->isMoving(); ++settleFrames) {
            ui.engine.Tick();
        }
        ASSERT_FALSE(snap->isMoving());
    }
    // How far the item at `index` sits from the snap point, in pixels.
    float OffCentre(int index) const {
        return UiFixture::ScreenRect(*snap->item(index)).center().x - 562.5f;
    }

    UiFixture ui;
    ScrollSnap* snap = nullptr;
    std::vector<std::string> events;
    int settleFrames = 0;
};

TEST_F(ScrollSnapTest, ReportsItsLaidOutChildrenAndSnapIndices) {
    ui.engine.Tick();
    ASSERT_EQ(snap->laidOutChildren().size(), 7u);
    EXPECT_EQ(snap->itemCount(), 5);
    EXPECT_EQ(snap->laidOutChildren()[0]->name(), "Start");
    EXPECT_EQ(snap->GetSnapIndex(snap->laidOutChildren()[0]->transform()), -1);
    EXPECT_EQ(snap->GetSnapIndex(snap->laidOutChildren()[3]->transform()), 2);
    EXPECT_EQ(snap->closestSnapIndex(), 0);
    EXPECT_EQ(snap->closestItem()->name(), "Item0");
    EXPECT_NEAR(OffCentre(0), 0, 1e-3f);
    EXPECT_NEAR(OffCentre(1), 300, 1e-3f);
}

TEST_F(ScrollSnapTest, StartsAtTheAuthoredItemWithoutSelectionEvents) {
    snap->startItem = 3;
    ui.engine.Tick();
    EXPECT_EQ(snap->currentItem(), 3);
    EXPECT_NEAR(OffCentre(3), 0, 1e-3f);
    EXPECT_NEAR(snap->normalizedPosition(), 0.75f, 1e-5f);
    EXPECT_EQ(events, (std::vector<std::string>{"value"}));
}

TEST_F(ScrollSnapTest, FlingCarriesFurtherThanASlowDragAndSettlesOnAnItem) {
    ui.engine.Tick();
    Fling(800, -400, 40, 10);  // slow, then held still: rests on the item nearest to the release
    EXPECT_EQ(snap->currentItem(), 1);
    EXPECT_NEAR(OffCentre(1), 0, 1e-3f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "value", "end"}));

    events.clear();
    Fling(800, -200, 5);  // half the distance, quickly: carried on past the next item
    EXPECT_EQ(snap->currentItem(), 3);
    EXPECT_EQ(snap->closestItem(), snap->item(3));
    EXPECT_NEAR(OffCentre(3), 0, 1e-3f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "value", "end"}));
}

TEST_F(ScrollSnapTest, OverdraggingPastAnEndStretchesAndSpringsBack) {
    ui.engine.Tick();
    Vector2 p{300, 1218};
    ui.Touch(TouchEventType::TouchStart, p);
    ui.Touch(TouchEventType::TouchMove, {p.x + 600, p.y});
    EXPECT_GT(OffCentre(0), 0);
    EXPECT_LT(OffCentre(0), 600);  // the rubber band gives less than the pointer moved
    ui.Touch(TouchEventType::TouchUp, {p.x + 600, p.y});
    RunToRest();
    EXPECT_EQ(snap->currentItem(), 0);
    EXPECT_NEAR(OffCentre(0), 0, 1e-3f);
}

TEST_F(ScrollSnapTest, TouchCatchesAMovingRow) {
    ui.engine.Tick();
    snap->GoToItem(4);
    for (int i = 0; i < 6; ++i) {
        ui.engine.Tick();
    }
    ASSERT_TRUE(snap->isMoving());
    ui.Touch(TouchEventType::TouchStart, {562.5f, 1218});
    float caught = OffCentre(0);
    ui.engine.Tick();
    ui.engine.Tick();
    EXPECT_EQ(OffCentre(0), caught);
    ui.Touch(TouchEventType::TouchUp, {562.5f, 1218});
    RunToRest();
    EXPECT_EQ(snap->currentItem(), snap->closestSnapIndex());
    EXPECT_EQ(events.front(), "start");
    EXPECT_EQ(events.back(), "end");
}

TEST_F(ScrollSnapTest, DragStartedOnAButtonInAnItemScrollsWithoutClicking) {
    int clicks = 0;
    ui.engine.Tick();
    snap->item(0)->gameObject().AddComponent<Button>().onClick.Add([&] { ++clicks; });
    Fling(562.5f, -300, 20, 10);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(snap->currentItem(), 1);
    ui.Tap({262.5f, 1218});  // item 0, now one place to the left
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollSnapTest, UpdateLayoutKeepsTheRestingItemAtTheSnapPoint) {
    snap->startItem = 2;
    ui.engine.Tick();
    snap->autoLayout = false;
    // Spread the items out the way an outside layout would, then ask for a new layout.
    for (int i = 0; i < 5; ++i) {
        RectTransform* item = snap->item(i);
        item->SetAnchoredPosition({562.5f + 400.0f * static_cast<float>(i + 1), 0});
    }
    snap->UpdateLayout();
    EXPECT_EQ(snap->currentItem(), 2);
    EXPECT_NEAR(OffCentre(2), 0, 1e-3f);
    EXPECT_NEAR(OffCentre(3), 400, 1e-3f);
}

}  // namespace
