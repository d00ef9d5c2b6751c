/*
 * Builds paths from a start position plus waypoints, then asks for positions by distance
 * travelled. The checks tie measured length and position lookup together: points are hit exactly,
 * distances beyond the end stay on the last point, and the length depends on the subdivision count
 * given to Build.
 */
#include "engine/tween/CatmullRomPath.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(CatmullRomPathTest, PassesExactlyThroughEveryWaypoint) {
    CatmullRomPath path;
    std::vector<Vector3> waypoints = {{1, 2, 0}, {3, -1, 0.5f}, {4, 0, 2}, {6, 1, -1}};
    path.Build({0, 0, 0}, waypoints, 10);
    // The start is point 0, so four waypoints make five points and waypoint i is looked up as
    // point i + 1.
    ASSERT_EQ(path.points().size(), 5u);
    EXPECT_EQ(path.PointAtDistance(0), (Vector3{0, 0, 0}));
    for (size_t i = 0; i < waypoints.size(); ++i) {
        EXPECT_EQ(path.PointAtDistance(path.DistanceOfPoint(i + 1)), waypoints[i]) << i;
    }
    EXPECT_EQ(path.PointAtDistance(path.length() + 5), waypoints.back());
}

TEST(CatmullRomPathTest, EvenlySpacedPointsOnALineGiveAStraightEvenPath) {
    CatmullRomPath path;
    path.Build({0, 0, 0}, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 10);
    EXPECT_NEAR(path.length(), 3.0f, 1e-5f);
    for (float d : {0.25f, 1.5f, 2.9f}) {
        Vector3 p = path.PointAtDistance(d);
        EXPECT_NEAR(p.x, d, 1e-3f);
        EXPECT_EQ(p.y, 0);
    }
}

TEST(CatmullRomPathTest, MoreSubdivisionsMeasureACurveLonger) {
    // A quarter bend: its chords undercut the arc, less so with more samples.
    std::vector<Vector3> bend = {{0.7071f, 0.2929f, 0}, {1, 1, 0}};
    CatmullRomPath coarse;
    CatmullRomPath fine;
    CatmullRomPath finest;
    coarse.Build({0, 0, 0}, bend, 1);
    fine.Build({0, 0, 0}, bend, 10);
    finest.Build({0, 0, 0}, bend, 200);
    // With one subdivision each segment is its chord: sqrt(0.7071^2 + 0.2929^2) = 0.7654, twice.
    EXPECT_NEAR(coarse.length(), 0.7654f + 0.7654f, 1e-3f);  // just the two chords
    EXPECT_GT(fine.length(), coarse.length());
    EXPECT_NEAR(fine.length(), finest.length(), 2e-3f) << "ten samples a segment are plenty";
}

TEST(CatmullRomPathTest, ASinglePointIsAPathOfNoLength) {
    CatmullRomPath path;
    // Without waypoints the start is the sole point, so distance 1 still gives it back.
    path.Build({2, 3, 4}, {}, 10);
    EXPECT_EQ(path.length(), 0);
    EXPECT_EQ(path.PointAtDistance(1), (Vector3{2, 3, 4}));
}
