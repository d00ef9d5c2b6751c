/*
 * Checks the transform hierarchy and the quaternions behind it: conversion between local and world
 * space, changing parents, sibling order, and Euler and look rotations. The hierarchy tests share
 * a fixture with two root objects, which each test links and moves as it needs. Expected positions
 * are worked out by hand from quarter turns and small scales, and compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Compares each component on its own, so a failure names the axis. Rotations go through sines and
// cosines, which makes exact equality too strict.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in the order declared, so engine must stay above the two references
    // that are created from it.
    Transform& parent = engine.CreateObject("parent").transform();
    Transform& child = engine.CreateObject("child").transform();
};

TEST_F(TransformTest, WorldAndLocalConversionsUnderRotationAndScale) {
    parent.SetPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 0, 0});
    // One unit along the parent's x axis: scaled by 2, turned a quarter to +y.
    ExpectNear(child.position(), {10, 2, 0});
    ExpectNear(parent.InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    // A direction is turned but neither scaled nor moved: the result has length 1 despite the
    // parent's scale of 2 and its offset of 10.
    ExpectNear(parent.TransformDirection({1, 0, 0}), {0, 1, 0});
    EXPECT_NEAR(child.eulerAngles().z, 90, 1e-3f);
    ExpectNear(child.lossyScale(), {2, 2, 1});
}

TEST_F(TransformTest, ParentingKeepsWorldPositionOnlyWhenAsked) {
    parent.SetPosition({5, 5, 0});
    parent.SetLocalEulerAngles({0, 0, 45});
    child.SetPosition({1, 2, 0});
    child.SetParent(&parent, true);
    // Keeping the world pose means that child's local values are recomputed to cancel the parent's
    // offset and its 45 degree turn, so the world angle stays 0 too.
    ExpectNear(child.position(), {1, 2, 0});
    EXPECT_NEAR(child.eulerAngles().z, 0, 1e-3f);

    Transform& other = engine.CreateObject("other").transform();
    other.SetLocalPosition({1, 2, 0});
    other.SetParent(&parent, false);
    ExpectNear(other.localPosition(), {1, 2, 0});
    // Here the local values are kept instead. Turned by 45 degrees and moved by (5, 5), local (1,
    // 2) lands at about (4.29, 7.12).
    EXPECT_NE(other.position(), (Vector3{1, 2, 0}));
}

TEST_F(TransformTest, MovingAParentMovesItsChildren) {
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 1, 0});
    (void)child.position();  // cache the world value
    parent.SetPosition({3, 0, 0});
    // The value read before the move was (0, 1, 0), so a cache not dropped when the parent moves
    // would fail here.
    ExpectNear(child.position(), {3, 1, 0});
}

TEST_F(TransformTest, ParentingIntoOwnDescendantIsRefused) {
    child.SetParent(&parent);
    // Accepting this would close a loop of parents. The call is refused and leaves both existing
    // links as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    // Created under parent before child is attached, so child starts at index 1. Moving child to 0
    // pushes this one to 1.
    Transform& second = engine.CreateObject("second", &parent).transform();
    child.SetParent(&parent);
    EXPECT_EQ(child.GetSiblingIndex(), 1);
    child.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &child);
    EXPECT_EQ(second.GetSiblingIndex(), 1);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},  {0, 0, 90},   {0, 0, 270},   {30, 0, 0},
                             {0, 45, 0}, {10, 20, 30}, {80, 200, 300}};
    for (Vector3 angles : cases) {
        Vector3 back = Quaternion::Euler(angles).EulerAngles();
        // Different angle triples can stand for the same rotation, so the angles are turned back
        // into a quaternion, and the angle between the two rotations is checked instead of the
        // numbers.
        Quaternion again = Quaternion::Euler(back);
        EXPECT_LT(Quaternion::Angle(again, Quaternion::Euler(angles)), 0.01f)
            << angles.x << "," << angles.y << "," << angles.z;
    }
    // A negative angle comes back as its positive equivalent, -90 + 360.
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).EulerAngles().z, 270, 1e-3f);
}

TEST(QuaternionTest, RotatesVectorsAboutZCounterClockwise) {
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
    // Half a turn about y takes x to -x whichever way the rotation runs, so this case checks the
    // axis and not the direction.
    ExpectNear(Quaternion::AngleAxis(180, {0, 1, 0}) * Vector3{1, 0, 0}, {-1, 0, 0});
}

TEST(QuaternionTest, LookRotationPointsForwardAlongDirection) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // In the third case forward and up are the same, so up gives no hint about roll; the rotation
    // must still point forward the right way.
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},
                          {{0, 0, -1}, {0, 1, 0}},
                          {{0, 1, 0}, {0, 1, 0}},
                          {{1, 1, 0}, {0, 0, 1}}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::Forward(), c.forward.Normalized());
        // The up vector passed in is only a hint and need not be at right angles to forward, so
        // the test asks for a perpendicular result and not for that same vector.
        EXPECT_NEAR(Vector3::Dot(q * Vector3::Up(), c.forward.Normalized()), 0, 1e-4f);
    }
}

}  // namespace
