/*
 * Build samples the spline into a table of running distances, and PointAtDistance inverts it: it
 * finds the samples around a distance, turns them into a segment and a fraction, and lets
 * PointOnSegment evaluate the curve. points_, distances_ and resolution_ describe one path and are
 * only valid together, which is why Build replaces all three.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

// `waypoints` must not be this path's own points(), since that list is cleared before the copy.
void CatmullRomPath::Build(Vector3 start, const std::vector<Vector3>& waypoints, int resolution) {
    resolution_ = std::max(resolution, 1);
    const size_t pointCount = std::max(waypoints.size() + 1, kRoomForPoints);
    points_.reserve(pointCount);
    distances_.reserve((pointCount - 1) * static_cast<size_t>(resolution_) + 1);
    points_.clear();
    points_.push_back(start);
    points_.insert(points_.end(), waypoints.begin(), waypoints.end());

    distances_.clear();
    distances_.push_back(0);
    Vector3 previous = start;
    float total = 0;
    for (size_t segment = 0; segment + 1 < points_.size(); ++segment) {
        // k starts at 1 because u = 0 is the previous segment's last sample; each waypoint
        // therefore has one entry, at index * resolution_.
        for (int k = 1; k <= resolution_; ++k) {
            Vector3 p =
                PointOnSegment(segment, static_cast<float>(k) / static_cast<float>(resolution_));
            total += Vector3::Distance(previous, p);
            distances_.push_back(total);
            previous = p;
        }
    }
}

Vector3 CatmullRomPath::PointOnSegment(size_t segment, float u) const {
    // Needs at least one point, or the unsigned subtraction wraps.
    const size_t last = points_.size() - 1;
    if (segment >= last) {
        return points_[last];
    }
    Vector3 p1 = points_[segment];
    Vector3 p2 = points_[segment + 1];
    // The open ends get mirrored control points, so the path leaves its first point heading
    // for the second and arrives at its last point coming from the one before.
    Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2 - p2;
    Vector3 p3 = segment + 2 <= last ? points_[segment + 2] : p2 * 2 - p1;
    float u2 = u * u;
    float u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

Vector3 CatmullRomPath::PointAtDistance(float distance) const {
    if (points_.empty()) {
        return {};
    }
    if (distance <= 0 || points_.size() == 1) {
        return points_.front();
    }
    if (distance >= length()) {
        return points_.back();
    }
    // The last sample at or before `distance`, then the fraction of the way to the next one.
    auto next = std::upper_bound(distances_.begin(), distances_.end(), distance);
    // The early returns guarantee a sample on both sides. At resolution 4, sample 6 with fraction
    // 0.5 is segment 1 at u = (2 + 0.5) / 4 = 0.625.
    size_t sample = static_cast<size_t>(next - distances_.begin()) - 1;
    float span = distances_[sample + 1] - distances_[sample];
    float fraction = span > 0 ? (distance - distances_[sample]) / span : 0;
    size_t segment = sample / static_cast<size_t>(resolution_);
    float u = (static_cast<float>(sample % static_cast<size_t>(resolution_)) + fraction) /
              static_cast<float>(resolution_);
    return PointOnSegment(segment, u);
}

float CatmullRomPath::DistanceOfPoint(size_t index) const {
    // An index past the end counts as the last point.
    size_t sample = std::min(index, points_.size() - 1) * static_cast<size_t>(resolution_);
    return sample < distances_.size() ? distances_[sample] : length();
}

}  // namespace engine
