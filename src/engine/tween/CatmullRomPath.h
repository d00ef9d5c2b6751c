#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A Catmull-Rom spline through a list of points in 3D, passing through every one of them. Its
// length is measured by sampling each segment between two points `resolution` times, so a
// point can be found by distance along the path and a constant speed looks constant.
class CatmullRomPath {
public:
    // Rebuilds the path through `start` and then `waypoints`. Reuses its storage, which from
    // the first build on has room for kRoomForPoints points at that resolution, so rebuilding a
    // path no longer than that (or than before) allocates nothing. A resolution below 1 counts
    // as 1.
    void Build(Vector3 start, const std::vector<Vector3>& waypoints, int resolution);

    // Points a path has room for from its first build: more than a character's fall uses, so
    // tween records reused for paths of other lengths do not grow.
    static constexpr size_t kRoomForPoints = 16;

    // Length along the sampled path; 0 for a single point.
    float length() const { return distances_.empty() ? 0 : distances_.back(); }
    const std::vector<Vector3>& points() const { return points_; }

    // The point `distance` along the path, clamped to its ends. At the distance of a waypoint
    // (as measured by the samples) it is that waypoint exactly.
    Vector3 PointAtDistance(float distance) const;
    // The point of segment `segment` (from points()[segment] to the next) at `u` in 0..1.
    Vector3 PointOnSegment(size_t segment, float u) const;
    // Distance along the path of points()[index].
    float DistanceOfPoint(size_t index) const;

private:
    std::vector<Vector3> points_;
    int resolution_ = 1;
    // Distance along the path at each sample; samples of segment i are i * resolution_ + k.
    std::vector<float> distances_;
};

}  // namespace engine
