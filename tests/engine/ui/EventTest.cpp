#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// A screen with one button, "Canvas/Panel/Play", in the middle of a panel; the button's
// events are written to the journal.
class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        panel = &ui.Panel("Panel", nullptr, {0.5f, 0.5f}, {800, 800});
        play = &ui.Panel("Play", &panel->transform(), {0.5f, 0.5f}, {400, 150})
                    .gameObject()
                    .AddComponent<Button>();
        Watch(*play, "play");
    }
    void Watch(Button& button, const std::string& name) {
        button.onPointerDown.Add([this, name] { journal.push_back(name + ".down"); });
        button.onPointerUp.Add([this, name] { journal.push_back(name + ".up"); });
        button.onClick.Add([this, name] { journal.push_back(name + ".click"); });
    }
    Journal Take() { return std::exchange(journal, {}); }

    UiFixture ui;
    Image* panel = nullptr;
    Button* play = nullptr;
    Journal journal;
    const Vector2 centre{562.5f, 1218};
    const Vector2 beside{562.5f + 300, 1218};  // on the panel, off the button
};

TEST_F(ButtonTest, TapPressesReleasesThenClicks) {
    ui.Touch(TouchEventType::TouchStart, centre);
    EXPECT_EQ(Take(), Journal{"play.down"});
    EXPECT_TRUE(play->isPressed());
    ui.Touch(TouchEventType::TouchUp, centre);
    EXPECT_EQ(Take(), (Journal{"play.up", "play.click"}));
    EXPECT_FALSE(play->isPressed());
}

TEST_F(ButtonTest, ReleasingOffTheButtonDoesNotClick) {
    ui.Touch(TouchEventType::TouchStart, centre);
    ui.Touch(TouchEventType::TouchMove, beside);
    ui.Touch(TouchEventType::TouchUp, beside);
    EXPECT_EQ(Take(), (Journal{"play.down", "play.up"}));
}

TEST_F(ButtonTest, ReleasingOnAButtonPressedElsewhereDoesNothing) {
    ui.Touch(TouchEventType::TouchStart, beside);
    ui.Touch(TouchEventType::TouchUp, centre);
    EXPECT_EQ(Take(), Journal{});
}

TEST_F(ButtonTest, NotInteractableIgnoresThePointer) {
    struct Case {
        const char* what;
        void (*set)(Button&, CanvasGroup&);
    };
    const Case cases[] = {
        {"button", [](Button& b, CanvasGroup&) { b.SetInteractable(false); }},
        {"group", [](Button&, CanvasGroup& g) { g.interactable = false; }},
    };
    CanvasGroup& group = panel->gameObject().AddComponent<CanvasGroup>();
    Log::SetStderrEnabled(false);  // clicking by path warns of the locked button
    for (const Case& c : cases) {
        play->SetInteractable(true);
        group.interactable = true;
        c.set(*play, group);
        ui.Tap(centre);
        EXPECT_EQ(Take(), Journal{}) << c.what;
        EXPECT_FALSE(EventSystem::ClickByPath(ui.engine, "Canvas/Panel/Play")) << c.what;
        EXPECT_FALSE(play->Click()) << c.what;
    }
    Log::SetStderrEnabled(true);
}

TEST_F(ButtonTest, ShowsItsStateAsATint) {
    ui.Touch(TouchEventType::TouchStart, centre);
    EXPECT_EQ(play->GetComponent<Image>()->tint, play->pressedTint);
    ui.Touch(TouchEventType::TouchUp, centre);
    EXPECT_EQ(play->GetComponent<Image>()->tint, play->normalTint);
    panel->gameObject().AddComponent<CanvasGroup>().interactable = false;
    ui.engine.Tick();
    EXPECT_EQ(play->GetComponent<Image>()->tint, play->disabledTint);
}

TEST_F(ButtonTest, ClickByPathRunsTheWholeTap) {
    EXPECT_TRUE(EventSystem::ClickByPath(ui.engine, "Canvas/Panel/Play"));
    EXPECT_EQ(Take(), (Journal{"play.down", "play.up", "play.click"}));

    Log::SetStderrEnabled(false);
    EXPECT_FALSE(EventSystem::ClickByPath(ui.engine, "Canvas/Panel/Missing"));
    EXPECT_FALSE(EventSystem::ClickByPath(ui.engine, "Canvas/Panel"));  // not a button
    play->gameObject().SetActive(false);
    EXPECT_FALSE(EventSystem::ClickByPath(ui.engine, "Canvas/Panel/Play"));
    Log::SetStderrEnabled(true);
    EXPECT_EQ(Take(), Journal{});
}

// An overlay panel over the button, in a canvas group: it blocks touches, or lets them
// through to the button when the group says so.
TEST_F(ButtonTest, BlockingGroupCoversThePassThroughGroupDoesNot) {
    Image& overlay = ui.Panel("Overlay", nullptr, {0.5f, 0.5f}, {1000, 1000});
    Button& dismiss = overlay.gameObject().AddComponent<Button>();
    Watch(dismiss, "overlay");
    CanvasGroup& group = overlay.gameObject().AddComponent<CanvasGroup>();

    ui.Tap(centre);
    EXPECT_EQ(Take(), (Journal{"overlay.down", "overlay.up", "overlay.click"}));

    group.alpha = 0;  // invisible, but still in the way
    ui.Tap(centre);
    EXPECT_EQ(Take(), (Journal{"overlay.down", "overlay.up", "overlay.click"}));

    group.interactable = false;  // in the way, and deaf
    ui.Tap(centre);
    EXPECT_EQ(Take(), Journal{});

    group.blocksRaycasts = false;
    ui.Tap(centre);
    EXPECT_EQ(Take(), (Journal{"play.down", "play.up", "play.click"}));

    group.SetEnabled(false);  // a disabled group has no say: the overlay blocks again
    ui.Tap(centre);
    EXPECT_EQ(Take(), (Journal{"overlay.down", "overlay.up", "overlay.click"}));
}

TEST_F(ButtonTest, GraphicsThatDoNotCatchTouchesAreSeeThrough) {
    Image& label = ui.Panel("Label", &play->transform(), {0.5f, 0.5f}, {400, 150});
    label.raycastTarget = false;
    ui.Tap(centre);
    EXPECT_EQ(Take(), (Journal{"play.down", "play.up", "play.click"}));
    label.raycastTarget = true;  // the label's press bubbles up to the button
    ui.Tap(centre);
    EXPECT_EQ(Take(), (Journal{"play.down", "play.up", "play.click"}));
}

TEST_F(ButtonTest, TopmostCanvasTakesTheTouch) {
    Canvas& front = Canvas::CreateObject(ui.engine, "Front");
    Image& cover = front.gameObject().AddComponent<Image>();
    cover.color = Color::Clear();  // full screen and transparent, still in the way
    Button& frontButton = cover.gameObject().AddComponent<Button>();
    Watch(frontButton, "front");

    struct Case {
        const char* frontLayer;
        int frontOrder;
        const char* winner;
    };
    const Case cases[] = {
        {"Default", 1, "front"},     {"Default", -1, "play"},
        {"Default", 0, "front"},  // a tie goes to the canvas made later, which draws later
        {"UI Element", -5, "front"}, {"Background", 5, "play"},
    };
    for (const Case& c : cases) {
        front.SetSortingLayerName(c.frontLayer);
        front.sortingOrder = c.frontOrder;
        ui.Tap(centre);
        Journal j = Take();
        ASSERT_FALSE(j.empty()) << c.frontLayer << c.frontOrder;
        EXPECT_EQ(j.back(), std::string(c.winner) + ".click") << c.frontLayer << c.frontOrder;
    }
    front.SetEnabled(false);  // a disabled canvas hides its tree from the pointer
    ui.Tap(centre);
    EXPECT_EQ(Take(), (Journal{"play.down", "play.up", "play.click"}));
}

TEST_F(ButtonTest, LaterSiblingCoversEarlierOne) {
    Button& second = ui.Panel("Second", &panel->transform(), {0.5f, 0.5f}, {400, 150})
                         .gameObject()
                         .AddComponent<Button>();
    Watch(second, "second");
    ui.Tap(centre);
    EXPECT_EQ(Take(), (Journal{"second.down", "second.up", "second.click"}));
    second.transform().SetSiblingIndex(0);  // now drawn first, under the play button
    ui.Tap(centre);
    EXPECT_EQ(Take(), (Journal{"play.down", "play.up", "play.click"}));
}

}  // namespace

namespace {

// A world-space canvas of 1000 × 1000 units at a hundredth scale: ten world units, seen by a
// camera that shows twenty units top to bottom on a 1000 × 2000 screen.
TEST(WorldCanvasTest, TouchesFindItsButtonsThroughTheCamera) {
    UiFixture ui(1000, 2000);
    GameObject& cameraObject = ui.engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().orthographicSize = 10;
    ui.canvas->SetEnabled(false);

    Canvas& world = Canvas::CreateObject(ui.engine, "World", nullptr, CanvasRenderMode::WorldSpace);
    world.rectTransform().SetSizeDelta({1000, 1000});
    world.transform().SetPosition({2, 3, 0});
    world.transform().SetLocalScale({0.01f, 0.01f, 1});
    RectTransform& target = RectTransform::CreateObject(ui.engine, "Target", &world.transform());
    target.Place({0.5f, 0.5f}, {200, 200}, {100, 0});  // world (3, 3), 2 units wide
    int clicks = 0;
    target.gameObject().AddComponent<Image>();
    target.gameObject().AddComponent<Button>().onClick.Add([&] { ++clicks; });
    ui.engine.Tick();

    // 100 pixels per world unit, the origin at the screen's centre.
    ui.Tap({500 + 300, 1000 + 300});
    EXPECT_EQ(clicks, 1);
    ui.Tap({500 + 300 + 150, 1000 + 300});
    EXPECT_EQ(clicks, 1);

    const DrawList& list = ui.engine.Module<RenderModule>().Gather(ui.engine);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].space, DrawSpace::World);
    EXPECT_NEAR(list.vertices()[list.items()[0].firstVertex].position.x, 2, 1e-4f);
    EXPECT_NEAR(world.pixelsPerWorldUnit(), 100, 1e-3f);
}

}  // namespace
