/*
 * Checks where the canvas scaler and RectTransform put rectangles. Elements are made through the
 * fixture with an anchor, a size and an offset in canvas units; the anchor point also serves as
 * the pivot. ScreenRect() gives the outcome in screen pixels, after the canvas scale, while rect()
 * gives it in the element's own units measured from its pivot. A change of screen or scaler
 * reaches the canvas on the next Tick(), but changes to a rectangle or its parents must show at
 * the next read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiFixture.h"

using namespace engine;

namespace {

::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected,
                                    float tolerance = 0.01f) {
    if (std::fabs(actual.x - expected.x) > tolerance ||
        std::fabs(actual.y - expected.y) > tolerance ||
        std::fabs(actual.width - expected.width) > tolerance ||
        std::fabs(actual.height - expected.height) > tolerance) {
        return ::testing::AssertionFailure()
               << "got {" << actual.x << ", " << actual.y << ", " << actual.width << ", "
               << actual.height << "}, expected {" << expected.x << ", " << expected.y << ", "
               << expected.width << ", " << expected.height << "}";
    }
    return ::testing::AssertionSuccess();
}

// One screen and the scale it should give against the 1125 x 2436 reference.
struct ScreenCase {
    int width;
    int height;
    // 0 follows the width, 1 the height, and 0.5 takes the geometric mean of the two ratios: for
    // 1536 x 2048 they are about 1.365 and 0.841, and the mean is about 1.071.
    float match;
    float scale;
};

// The phone widths the game lays out for, with the reference matched by width, height or both.
const ScreenCase kScreens[] = {
    {1125, 2436, 0, 1},
    {1536, 2048, 0, 1536.0f / 1125},
    {750, 1334, 0, 750.0f / 1125},
    {1125, 2436, 1, 1},
    {1536, 2048, 1, 2048.0f / 2436},
    {750, 1334, 1, 1334.0f / 2436},
    {1536, 2048, 0.5f, std::sqrt(1536.0f / 1125 * 2048.0f / 2436)},
};

class ScreenLayout : public ::testing::TestWithParam<ScreenCase> {};

// Works out each rectangle by hand in pixels, from the screen size and the scale s, and compares
// it with what the layout gives.
TEST_P(ScreenLayout, AnchoredElementsLandWhereTheScaleSays) {
    const ScreenCase& c = GetParam();
    UiFixture ui(c.width, c.height);
    ui.canvas->scaler.matchWidthOrHeight = c.match;
    ui.engine.Tick();
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height), s = c.scale;
    EXPECT_NEAR(ui.canvas->scaleFactor(), s, 1e-4f);

    RectTransform& background = ui.Element("Background", nullptr, {0, 0}, {0, 0});
    background.Stretch();
    EXPECT_TRUE(RectNear(UiFixture::ScreenRect(background), {0, 0, w, h}));

    // A play button 200 units above the bottom edge, centred.
    RectTransform& play = ui.Element("Play", nullptr, {0.5f, 0}, {400, 150}, {0, 200});
    // The pivot is the middle of the bottom edge, so the left side lies half the width, 200 units,
    // left of the centre. At 750 x 1334 matched by width, s is 2/3 and the button is at about
    // (241.7, 133.3), 266.7 x 100 pixels.
    EXPECT_TRUE(
        RectNear(UiFixture::ScreenRect(play), {w / 2 - 200 * s, 200 * s, 400 * s, 150 * s}));

    // A top bar stretched across, 180 units tall, and a counter in its right end.
    RectTransform& bar = ui.Element("Top", nullptr, {0, 0}, {0, 0});
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    // Across a stretched axis the size is relative to the parent: -40 makes the bar 40 units
    // narrower than the canvas, 20 at each end. The height is not stretched, so 180 is absolute.
    bar.SetSizeDelta({-40, 180});
    // With the pivot on the top edge the bar's top is 20 units below the screen's, and its bottom
    // 20 + 180 = 200 below.
    bar.SetAnchoredPosition({0, -20});
    EXPECT_TRUE(RectNear(UiFixture::ScreenRect(bar), {20 * s, h - 200 * s, w - 40 * s, 180 * s}));
    RectTransform& counter =
        ui.Element("Counter", &bar.transform(), {1, 0.5f}, {240, 100}, {-30, 0});
    // The counter's right edge is 30 units inside the bar's, which is itself 20 inside the screen.
    // The bar runs from 200 to 20 units below the top, so its middle is at 110, and the counter's
    // bottom is half its height, 50, lower.
    EXPECT_TRUE(RectNear(UiFixture::ScreenRect(counter),
                         {w - 20 * s - 30 * s - 240 * s, h - 110 * s - 50 * s, 240 * s, 100 * s},
                         0.02f));
}

INSTANTIATE_TEST_SUITE_P(Widths, ScreenLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                             // Test names must be unique and may hold no dots, so the match is
                             // written as a percentage: 1536x2048_match50. It has to be part of
                             // the name because the same sizes appear with several matches.
                             const ScreenCase& c = param.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    "_match" + std::to_string(static_cast<int>(c.match * 100));
                         });

// The button is placed before the screen changes. Its position in canvas units must stay put while
// its pixels shrink by 750 / 1125.
TEST(CanvasTest, ChildrenKeepTheirAnchoredPositionsWhenTheScreenChanges) {
    UiFixture ui(1125, 2436);
    RectTransform& play = ui.Element("Play", nullptr, {0.5f, 0}, {400, 150}, {0, 200});
    ui.engine.screen() = {750, 1334};
    ui.engine.Tick();
    EXPECT_EQ(play.anchoredPosition(), Vector2(0, 200));
    float s = 750.0f / 1125;
    EXPECT_TRUE(RectNear(UiFixture::ScreenRect(play), {375 - 200 * s, 200 * s, 400 * s, 150 * s}));
}

TEST(CanvasTest, ConstantPixelSizeIgnoresTheScreen) {
    UiFixture ui(750, 1334);
    ui.canvas->scaler.mode = CanvasScaleMode::ConstantPixelSize;
    ui.canvas->scaler.scaleFactor = 2;
    ui.engine.Tick();
    // A fixed scale of 2 makes one unit two pixels, so the canvas is 750 / 2 by 1334 / 2 units.
    EXPECT_EQ(ui.canvas->rectTransform().size(), Vector2(375, 667));
}

class RectTransformTest : public ::testing::Test {
protected:
    UiFixture ui;
    RectTransform& parent = ui.Element("Parent", nullptr, {0.5f, 0.5f}, {600, 400});
};

// Offsets are distances from the parent's corners: 600 - 10 - 30 = 560 wide and 400 - 20 - 40 =
// 340 high. When the parent grows by 200, the child grows with it and the offsets stay as they
// were.
TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSize) {
    RectTransform& child = ui.Element("Child", &parent.transform(), {0, 0}, {0, 0});
    child.SetAnchors({0, 0}, {1, 1});
    child.SetOffsets({10, 20}, {-30, -40});
    EXPECT_EQ(child.rect().width, 560);
    EXPECT_EQ(child.rect().height, 340);
    parent.SetSizeDelta({800, 400});
    EXPECT_EQ(child.rect().width, 760);
    EXPECT_EQ(child.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(child.offsetMax(), Vector2(-30, -40));
}

TEST_F(RectTransformTest, ResizingOrPivotingTheParentKeepsChildrenAnchored) {
    RectTransform& corner = ui.Element("Corner", &parent.transform(), {1, 1}, {50, 50}, {-10, -10});
    Rect before = UiFixture::ScreenRect(corner);
    // Moving the pivot from the centre to a corner shifts the rectangle, because its anchored
    // position is kept.
    parent.SetPivot({0, 0});  // the parent moves, its child with it
    EXPECT_EQ(corner.anchoredPosition(), Vector2(-10, -10));
    parent.SetSizeDelta({700, 500});
    EXPECT_EQ(corner.anchoredPosition(), Vector2(-10, -10));
    Rect p = UiFixture::ScreenRect(parent);
    Rect after = UiFixture::ScreenRect(corner);
    // The corner must still end 10 units inside its parent's top-right corner, whatever the parent
    // went through.
    EXPECT_NEAR(after.xMax(), p.xMax() - 10, 1e-3f);
    EXPECT_NEAR(after.yMax(), p.yMax() - 10, 1e-3f);
    // Proves that the parent really moved; otherwise the checks above would pass without testing
    // much.
    EXPECT_NE(after, before);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& child = ui.Element("Child", &parent.transform(), {0, 0.5f}, {50, 50}, {25, 0});
    child.transform().SetLocalPosition(child.transform().localPosition() + Vector3(100, 5, 0));
    // The move of (100, 5) is added to the anchored position: 25 + 100 = 125 and 0 + 5 = 5.
    EXPECT_EQ(child.anchoredPosition(), Vector2(125, 5));
    // The position is that of the pivot, which is on the middle of the left edge, so a point on
    // the edge counts as inside. With a width of 50, a point 51 to the right is outside.
    EXPECT_TRUE(child.ContainsWorldPoint(child.transform().position()));
    EXPECT_FALSE(child.ContainsWorldPoint(child.transform().position() + Vector3(51, 0, 0)));
}

// A rectangle is remembered between calls; every change it depends on must show at once.
TEST(RectTransformCacheTest, ARectangleFollowsEveryChangeItDependsOn) {
    // The tree each case starts from. The leaf begins as {0, -50, 540, 50}: 560 - 20 wide, and
    // below its pivot at the top-left.
    struct Fixture {
        RectTransform& parent;  // 600 x 400
        RectTransform& mid;     // stretched inside it, 560 x 340
        RectTransform& leaf;    // the mid's width less 20, 50 high, hanging from its top-left
        GameObject& plain;      // a child of the parent with no rectangle of its own
        RectTransform& other;   // 200 x 100, beside the parent
    };
    // `prepare` sets up a different start before the first read of the rectangle; `apply` makes
    // the change that the remembered value must not survive.
    struct Case {
        const char* change;
        void (*prepare)(Fixture&);  // may be null
        void (*apply)(UiFixture&, Fixture&);
        Rect expected;  // the leaf's
    };
    // The leaf's size of (-20, 50) is added to whatever its anchors span. Under the 200-wide
    // rectangle it becomes 180; with no parent rectangle the span is zero, giving -20. Destroying
    // the mid removes only that component, so the leaf's object lives on with a parent that has no
    // rectangle. A newly added rectangle is 100 wide, hence 80.
    const Case cases[] = {
        {"the leaf's size",
         nullptr,
         [](UiFixture&, Fixture& f) {
             f.leaf.SetSizeDelta({-40, 60});
         },
         {0, -60, 520, 60}},
        {"the leaf's anchors",
         nullptr,
         [](UiFixture&, Fixture& f) {
             // Now stretched both ways, the size adds to both spans: 560 - 20 = 540 and 340 + 50 =
             // 390.
             f.leaf.SetAnchors({0, 0}, {1, 1});
         },
         {0, -390, 540, 390}},
        {"the leaf's pivot",
         nullptr,
         [](UiFixture&, Fixture& f) {
             // Only the origin of the rectangle moves, to its bottom-right corner; the size stays.
             f.leaf.SetPivot({1, 0});
         },
         {-540, 0, 540, 50}},
        {"the leaf placed",
         nullptr,
         [](UiFixture&, Fixture& f) {
             // Anchors, pivot and size change together: the span is a point, so the size is
             // absolute, and the pivot is in the centre.
             f.leaf.Place({0.5f, 0.5f}, {30, 40});
         },
         {-15, -20, 30, 40}},
        {"its parent's offsets",
         nullptr,
         [](UiFixture&, Fixture& f) {
             f.mid.SetOffsets({0, 0}, {0, 0});
         },
         {0, -50, 580, 50}},
        {"its grandparent's size",
         nullptr,
         [](UiFixture&, Fixture& f) {
             // The change passes through two levels: the mid becomes 800 - 40 = 760 wide and the
             // leaf 740.
             f.parent.SetSizeDelta({800, 400});
         },
         {0, -50, 740, 50}},
        {"the screen under the canvas",
         [](Fixture& f) {
             // Ties the leaf's height to the canvas's. At a canvas height of 1125 the parent is
             // 1125 + 400 = 1525 high, the mid 60 less, 1465, and the leaf 50 more, 1515.
             f.parent.SetAnchors({0.5f, 0}, {0.5f, 1});
             f.leaf.SetAnchors({0, 0}, {1, 1});
         },
         [](UiFixture& ui, Fixture&) {
             ui.engine.screen() = {1125, 1125};  // the canvas keeps its width, not its height
             ui.engine.Tick();
         },
         {0, -1515, 540, 1515}},
        {"a move under another rectangle",
         nullptr,
         [](UiFixture&, Fixture& f) { f.leaf.transform().SetParent(&f.other.transform()); },
         {0, -50, 180, 50}},
        {"a move out of every rectangle",
         nullptr,
         [](UiFixture&, Fixture& f) { f.leaf.transform().SetParent(nullptr); },
         {0, -50, -20, 50}},
        {"its parent's rectangle destroyed",
         nullptr,
         [](UiFixture& ui, Fixture& f) { ui.engine.DestroyImmediate(&f.mid); },
         {0, -50, -20, 50}},
        {"its parent given a rectangle",
         [](Fixture& f) { f.leaf.transform().SetParent(&f.plain.transform(), false); },
         [](UiFixture&, Fixture& f) { f.plain.AddComponent<RectTransform>(); },
         {0, -50, 80, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        UiFixture ui;
        RectTransform& top = ui.Element("Parent", nullptr, {0.5f, 0.5f}, {600, 400});
        RectTransform& mid = ui.Element("Mid", &top.transform(), {0, 0}, {0, 0});
        mid.SetAnchors({0, 0}, {1, 1});
        mid.SetOffsets({10, 20}, {-30, -40});
        RectTransform& leaf = ui.Element("Leaf", &mid.transform(), {0, 1}, {-20, 50});
        // Widens the anchors to the whole top edge but keeps the size, so -20 now means 20 less
        // than the mid's width.
        leaf.SetAnchors({0, 1}, {1, 1});
        GameObject& plain = ui.engine.CreateObject("Plain", &top.transform());
        RectTransform& other = ui.Element("Other", nullptr, {0.5f, 0.5f}, {200, 100});
        Fixture f{top, mid, leaf, plain, other};
        if (c.prepare) {
            c.prepare(f);
        }
        // This read also makes the leaf remember its rectangle; without it a stale value could not
        // show up.
        Rect before = leaf.rect();
        c.apply(ui, f);
        // A change that left the rectangle as it was would prove nothing.
        EXPECT_NE(before, c.expected);
        EXPECT_TRUE(RectNear(leaf.rect(), c.expected));
    }
}

// Of() finds the rectangle on the object itself: the earliest added of several, then the next when
// that one goes, and null when none is left, even though the parent has one.
TEST_F(RectTransformTest, OfFollowsTheComponentsAddedAndRemoved) {
    GameObject& object = ui.engine.CreateObject("Plain", &parent.transform());
    EXPECT_EQ(RectTransform::Of(object.transform()), nullptr);
    RectTransform& first = object.AddComponent<RectTransform>();
    EXPECT_EQ(RectTransform::Of(object.transform()), &first);
    RectTransform& second = object.AddComponent<RectTransform>();
    EXPECT_EQ(RectTransform::Of(object.transform()), &first);
    ui.engine.DestroyImmediate(&first);
    EXPECT_EQ(RectTransform::Of(object.transform()), &second);
    // Unlike DestroyImmediate, this is checked only after a tick, when the removal has been
    // carried out.
    ui.engine.Destroy(&second);
    ui.engine.Tick();
    EXPECT_EQ(RectTransform::Of(object.transform()), nullptr);
    EXPECT_EQ(RectTransform::Of(parent.transform()), &parent);
}

}  // namespace
