/*
 * Checks box casts, overlap queries and layer names against box, circle and polygon colliders
 * placed by hand, with expected distances worked out from the geometry. The fixture owns the
 * engine and creates the objects; the static Physics2D calls then find their colliders without
 * being handed that engine. Queries return how many results they wrote into the caller's array. No
 * test here runs a frame, so moving, disabling or destroying a collider must show in the very next
 * query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;

namespace {

class BoxCastTest : public ::testing::Test {
protected:
    // Position and layer are set before the component is added, so the collider joins an object
    // already in place. The returned reference lets a test set the size, radius or points
    // afterwards.
    template <class C>
    C& Make(const std::string& name, Vector2 position, int layer = 0) {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        return object.AddComponent<C>();
    }
    // The size is the full width and height, not half of it: {2, 4} at x = 5 spans x from 4 to 6.
    BoxCollider2D& Box(const std::string& name, Vector2 position, Vector2 size = {1, 1},
                       int layer = 0) {
        auto& box = Make<BoxCollider2D>(name, position, layer);
        box.size = size;
        return box;
    }

    // The zone test of a target: a box two wide and one high at the origin, swept up by one.
    int ZoneCast(RaycastHit2D* hits, int maxHits, LayerMask mask = LayerMask::Everything()) {
        // The arguments are origin, size, angle in degrees, direction and distance. The box covers
        // y from -0.5 to 0.5 at the start and from 0.5 to 1.5 at the end.
        return Physics2D::BoxCast({0, 0}, {2, 1}, 0, {0, 1}, 1, mask, hits, maxHits);
    }

    Engine engine;
};

struct BandCase {
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores,
    // and must be unique among the rows.
    const char* name;
    Vector2 position;  // of a 1 x 1 box collider
    bool hit;
    // Read only when `hit` is true.
    float distance;
};

// Uses WithParamInterface because BoxCastTest already derives from Test; TestWithParam would bring
// in a second Test base.
class ZoneBandTest : public BoxCastTest, public ::testing::WithParamInterface<BandCase> {};

// The distance is the gap between the cast box's top, at y = 0.5, and the body's bottom. A body at
// y = 1.5 has its bottom at 1, so it is met after 0.5; at y = 2.01 its bottom is at 1.51, just
// past the sweep's end at 1.5. Exact touching counts as a hit, and contact at the start gives
// distance 0.
TEST_P(ZoneBandTest, FindsCollidersInTheSweptBandOnly) {
    const BandCase& c = GetParam();
    Box("body", c.position);
    RaycastHit2D hit;
    int count = ZoneCast(&hit, 1);
    ASSERT_EQ(count, c.hit ? 1 : 0);
    if (c.hit) {
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // Fraction and centroid equal the distance only because this cast is one unit long and
        // goes straight up from y = 0.
        EXPECT_NEAR(hit.fraction, c.distance, 1e-4f);
        EXPECT_NEAR(hit.centroid.y, c.distance, 1e-4f);
    }
}

// The swept band runs from y = -0.5 to 1.5 and from x = -1 to 1.
INSTANTIATE_TEST_SUITE_P(Band, ZoneBandTest,
                         ::testing::Values(BandCase{"AboveWithinReach", {0, 1.5f}, true, 0.5f},
                                           BandCase{"TouchingTheTopEdge", {0, 2}, true, 1},
                                           BandCase{"JustOutOfReach", {0, 2.01f}, false, 0},
                                           BandCase{"OverlappingAtStart", {0.3f, 0.2f}, true, 0},
                                           BandCase{"TouchingTheBottomEdge", {0, -1}, true, 0},
                                           BandCase{"BelowTheBand", {0, -1.01f}, false, 0},
                                           BandCase{"TouchingTheSideEdge", {1.5f, 1}, true, 0},
                                           BandCase{"BesideTheBand", {1.51f, 1}, false, 0}),
                         [](const ::testing::TestParamInfo<BandCase>& param) {
                             return std::string(param.param.name);
                         });

// The boxes are created in the order far, near, middle, so creation order cannot pass for sorting.
// Half the height of both boxes comes off each centre distance: 3 - 1 = 2, 4.5 - 1 = 3.5 and 6 - 1
// = 5.
TEST_F(BoxCastTest, HitsAreSortedByDistanceAndCappedAtTheNearest) {
    Box("far", {0, 6});
    Box("near", {0, 3});
    Box("middle", {0.4f, 4.5f});
    RaycastHit2D hits[3];
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10, LayerMask::Everything(), hits, 3),
              3);
    EXPECT_EQ(hits[0].collider->name(), "near");
    EXPECT_EQ(hits[1].collider->name(), "middle");
    EXPECT_EQ(hits[2].collider->name(), "far");
    EXPECT_NEAR(hits[0].distance, 2, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 5, 1e-4f);

    // With room for two, the result is the number written, not the number in the path, and the
    // farthest hit is the one left out although it was created first.
    RaycastHit2D nearest[2];
    ASSERT_EQ(
        Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10, LayerMask::Everything(), nearest, 2), 2);
    EXPECT_EQ(nearest[0].collider->name(), "near");
    EXPECT_EQ(nearest[1].collider->name(), "middle");
    // An array without room is allowed: nothing is written and the result is 0.
    EXPECT_EQ(
        Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10, LayerMask::Everything(), nearest, 0), 0);
}

TEST_F(BoxCastTest, ReportsThePointAndNormalOnTheHitSurface) {
    Box("wall", {5, 0}, {2, 4});
    RaycastHit2D hit;
    ASSERT_EQ(
        Physics2D::BoxCast({0, 0.5f}, {1, 1}, 0, {1, 0}, 10, LayerMask::Everything(), &hit, 1), 1);
    // The wall's left face is at x = 4 and the cast box's right face starts at 0.5, which leaves
    // 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4, 1e-4f);
    // The faces touch along y from 0 to 1, and the point reported is the middle of that stretch.
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    // The normal points out of the wall, back against the direction of the cast.
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 0, 1e-5f);
}

// Both boxes lie in the swept band, so only the mask decides. Layers 3 and 9 hold no collider,
// which gives 0, and the default mask finds both.
TEST_F(BoxCastTest, LayerMaskSelectsColliders) {
    Box("snake", {0, 1}, {1, 1}, 8);
    Box("ground", {0.2f, 1}, {1, 1}, 0);
    RaycastHit2D hits[4];
    ASSERT_EQ(ZoneCast(hits, 4, LayerMask::Of({8})), 1);
    EXPECT_EQ(hits[0].collider->name(), "snake");
    EXPECT_EQ(ZoneCast(hits, 4, LayerMask::Of({3, 9})), 0);
    EXPECT_EQ(ZoneCast(hits, 4), 2);
}

// All four boxes share one place, so a difference in the result can only come from their state.
TEST_F(BoxCastTest, DisabledInactiveAndDestroyedCollidersAreNotFound) {
    auto& disabled = Box("disabled", {0, 1});
    auto& inactive = Box("inactive", {0, 1});
    auto& destroyed = Box("destroyed", {0, 1});
    Box("live", {0, 1});
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    engine.DestroyImmediate(&destroyed.gameObject());
    RaycastHit2D hits[4];
    ASSERT_EQ(ZoneCast(hits, 4), 1);
    EXPECT_EQ(hits[0].collider->name(), "live");

    // The disabled and the inactive box come back without being rebuilt; with "live" that makes
    // three, and the destroyed one stays gone.
    disabled.SetEnabled(true);
    inactive.gameObject().SetActive(true);
    EXPECT_EQ(ZoneCast(hits, 4), 3);
}

TEST_F(BoxCastTest, TriggersAreFoundUnlessQueriesSkipThem) {
    Box("water", {0, 1}).isTrigger = true;
    RaycastHit2D hit;
    EXPECT_EQ(ZoneCast(&hit, 1), 1);
    // The flag is consulted when a query runs: the same scene gives one hit before this line and
    // none after it.
    Physics2D::world().queriesHitTriggers = false;
    EXPECT_EQ(ZoneCast(&hit, 1), 0);
}

TEST_F(BoxCastTest, ColliderFollowsItsTransformsRotationScaleAndParent) {
    // A unit box turned 45 degrees stands on a corner half a diagonal below its centre.
    auto& diamond = Box("diamond", {0, 5});
    diamond.transform().SetLocalEulerAngles({0, 0, 45});
    RaycastHit2D hit;
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10, LayerMask::Everything(), &hit, 1),
              1);
    // The lowest corner is at 5 - 0.7071 = 4.2929 and the cast box's top at 0.5, which leaves
    // about 3.7929.
    EXPECT_NEAR(hit.distance, 5 - 0.5f - std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.point.x, 0, 1e-4f);

    // Scaled by a parent and shifted by the offset: bottom at 5 + 2 * (0.5 - 0.5) = 5.
    engine.DestroyImmediate(&diamond.gameObject());
    // The diamond had to go first, because its corner at about 4.29 would be met before the new
    // box's bottom at 5.
    GameObject& parent = engine.CreateObject("parent");
    parent.transform().SetPosition({0, 5});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = engine.CreateObject("child", &parent.transform());
    auto& box = child.AddComponent<BoxCollider2D>();
    box.offset = {0, 0.5f};
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10, LayerMask::Everything(), &hit, 1),
              1);
    // The offset is scaled with the parent, so the box's centre is at 5 + 2 * 0.5 = 6 and its
    // height is 2. From the cast box's top to the bottom at 5 is 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // The bounds are in world units: a box one unit wide measures 2 under the parent's scale.
    EXPECT_NEAR(box.bounds().width, 2, 1e-5f);
}

TEST_F(BoxCastTest, RotatedCastBox) {
    Box("ceiling", {0, 5}, {10, 1});
    RaycastHit2D hit;
    // A unit box turned 45 degrees reaches half a diagonal above its centre.
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 45, {0, 1}, 10, LayerMask::Everything(), &hit, 1),
              1);
    // The ceiling's underside is at 4.5, so the distance is about 3.7929; without the turn it
    // would be 4.
    EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(0.5f), 1e-4f);
}

TEST_F(BoxCastTest, CircleIsHitByTheFaceOrByACorner) {
    // No radius is set, and the distances below rest on the default of 0.5: the ball's lowest
    // point is at 2.5, two units above the cast box's top.
    auto& circle = Make<CircleCollider2D>("ball", {0, 3});
    RaycastHit2D hit;
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10, LayerMask::Everything(), &hit, 1),
              1);
    EXPECT_NEAR(hit.distance, 2, 1e-4f);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1, 1e-4f);

    // Off to the side, the box's upper right corner (0.5, 0.5) meets it first:
    // 0.3^2 + (1.5 - t)^2 = 0.5^2 gives t = 1.1.
    circle.transform().SetPosition({0.8f, 2});
    // The equation's other root, 1.9, is where the corner would leave the circle again; the first
    // contact counts. The corner has then risen to 0.5 + 1.1 = 1.6, the y of the reported point.
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10, LayerMask::Everything(), &hit, 1),
              1);
    EXPECT_NEAR(hit.distance, 1.1f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 1.6f, 1e-4f);

    // The world radius takes the larger scale factor.
    circle.transform().SetPosition({0, 3});
    circle.transform().SetLocalScale({1, 3, 1});
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10, LayerMask::Everything(), &hit, 1),
              1);
    // The radius becomes 0.5 * 3 = 1.5, so the lowest point is at 1.5, one unit above the cast
    // box's top.
    EXPECT_NEAR(hit.distance, 1, 1e-4f);
}

TEST_F(BoxCastTest, ConcavePolygonIsHitOnlyWhereItHasArea) {
    // A U open at the top: floor from y = 2 to 3, arms up to y = 5, gap from x = -1 to 1.
    auto& u = Make<PolygonCollider2D>("u", {0, 2});
    // The points are relative to the object, which stands at y = 2, and run counterclockwise
    // around the outline.
    u.SetPoints({{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}});
    RaycastHit2D hit;
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10, LayerMask::Everything(), &hit, 1),
              1);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

    // Dropped into the gap, it lands on the floor's inside.
    ASSERT_EQ(
        Physics2D::BoxCast({0, 4.6f}, {1, 1}, 0, {0, -1}, 10, LayerMask::Everything(), &hit, 1), 1);
    // The cast box's bottom starts at 4.1 and the floor's upper side is at 3. A convex hull would
    // fill the gap and report an overlap at distance 0 instead.
    EXPECT_NEAR(hit.distance, 1.1f, 1e-4f);
    // Moving right inside the gap, it meets the right arm.
    ASSERT_EQ(
        Physics2D::BoxCast({0, 4.5f}, {1, 1}, 0, {1, 0}, 10, LayerMask::Everything(), &hit, 1), 1);
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
    // Above the arms it passes.
    EXPECT_EQ(
        Physics2D::BoxCast({-5, 5.6f}, {1, 1}, 0, {1, 0}, 10, LayerMask::Everything(), &hit, 1), 0);
    // One point lies inside the right arm, the other in the gap between the arms.
    EXPECT_NE(Physics2D::OverlapPoint({1.5f, 4}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 4}), nullptr);
}

// The two points form a line across the swept band at y = 1, so only the missing area explains the
// miss.
TEST_F(BoxCastTest, PolygonWithTooFewPointsCollidesWithNothing) {
    auto& line = Make<PolygonCollider2D>("line", {0, 1});
    line.SetPoints({{-1, 0}, {1, 0}});
    RaycastHit2D hit;
    EXPECT_EQ(ZoneCast(&hit, 1), 0);
}

TEST_F(BoxCastTest, ZeroDistanceOrDirectionIsAnOverlapTest) {
    Box("box", {0, 0.9f});
    RaycastHit2D hit;
    // The target's bottom is at 0.4, below the cast box's top at 0.5, so they overlap at the
    // start. Without a direction the length of 5 has no effect and the distance is exactly 0.
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 0}, 5, LayerMask::Everything(), &hit, 1),
              1);
    EXPECT_EQ(hit.distance, 0);
    // Lowered by 0.2, the box tops out at 0.3, short of 0.4, and a distance of zero does not carry
    // it further.
    EXPECT_EQ(
        Physics2D::BoxCast({0, -0.2f}, {1, 1}, 0, {0, 1}, 0, LayerMask::Everything(), &hit, 1), 0);
}

TEST_F(BoxCastTest, OverlapPointAndBox) {
    Box("a", {0, 0}, {2, 2}, 1);
    Make<CircleCollider2D>("b", {3, 0}).radius = 1;
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1})->name(), "a");  // on the corner
    // This point is about 0.71 from the circle's centre, inside its radius of 1. The point (2, 1)
    // below is about 1.41 away and also outside the square, so it finds nothing.
    EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0.5f})->name(), "b");
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}, LayerMask::Of({0})), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1}), nullptr);

    Collider2D* found[4];
    // The query box spans x from 1 to 2 and merely touches the square on one side and the circle
    // on the other; both count. The next call has room for one, so it returns 1.
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {1, 1}, 0, LayerMask::Everything(), found, 4), 2);
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {1, 1}, 0, LayerMask::Everything(), found, 1), 1);
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 3}, {1, 1}, 0, LayerMask::Everything(), found, 4), 0);
    // Turned 45 degrees, the box's corner reaches the square's edge.
    EXPECT_EQ(
        Physics2D::OverlapBox({1 + std::sqrt(0.5f), 0}, {1, 1}, 45, LayerMask::Of({1}), found, 4),
        1);
}

TEST(LayerNamesTest, NamesMapToLayersAndMasks) {
    Engine engine;
    LayerNames& names = Physics2D::world().layerNames();
    EXPECT_EQ(Physics2D::NameToLayer("Default"), 0);
    EXPECT_TRUE(names.SetName(8, "Snake"));
    EXPECT_TRUE(names.SetName(11, "Background1"));
    // Layers run from 0 to 31, so naming layer 32 is refused.
    EXPECT_FALSE(names.SetName(32, "Nowhere"));
    EXPECT_EQ(Physics2D::NameToLayer("Snake"), 8);
    EXPECT_EQ(Physics2D::NameToLayer("Missing"), -1);
    EXPECT_EQ(Physics2D::NameToLayer(""), -1);
    // A name that is not found adds no bit, although NameToLayer returns -1 for it. The result is
    // 256 + 2048 = 2304.
    EXPECT_EQ(Physics2D::GetMask({"Snake", "Background1", "Missing"}).value,
              (1u << 8) | (1u << 11));
    EXPECT_EQ(names.NameOf(8), "Snake");
    EXPECT_EQ(names.NameOf(40), "");
    // Numbers outside 0 to 31 are skipped, since shifting a 32-bit value by them would be
    // undefined. Contains likewise answers false for 32, even on the mask of everything.
    EXPECT_EQ(LayerMask::Of({0, 31, 32, -1}).value, 1u | (1u << 31));
    EXPECT_TRUE(LayerMask::Everything().Contains(31));
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
}

}  // namespace
