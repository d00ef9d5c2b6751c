/*
 * Carries a particle system's particles along the polyline through this object's children.
 * RefreshPath stores the points with their running lengths, Sample turns a fraction of the total
 * length into a point and a sideways direction, and LateUpdate feeds it each particle's normalized
 * age. It overwrites the positions the simulation has just produced, so it has to run after the
 * system's Update.
 */
#include "engine/render/ParticlePathFlow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticlePathFlow::Awake() {
    if (!particleSystem) {
        particleSystem = GetComponent<ParticleSystem>();
    }
}

void ParticlePathFlow::SetFlowing(bool on) {
    flowing_ = on;
    // Switching off keeps the last path, so PointAlong still answers from it.
    if (on) {
        RefreshPath();
    }
}

void ParticlePathFlow::RefreshPath() {
    path_.clear();
    cumulative_.clear();
    float length = 0;
    for (const Transform* child : transform().children()) {
        const Vector2 p = child->position().xy();
        if (!path_.empty()) {
            length += Vector2::Distance(path_.back(), p);
        }
        // Both lists grow together; Sample relies on equal sizes and on lengths that do not fall.
        path_.push_back(p);
        cumulative_.push_back(length);
    }
}

void ParticlePathFlow::Sample(float fraction, Vector2& point, Vector2& side) const {
    side = {0, 0};
    if (path_.empty()) {
        point = transform().position().xy();
        return;
    }
    const float target = Clamp01(fraction) * pathLength();
    // The first point at or past the target distance ends the segment it lies on.
    const auto i = static_cast<size_t>(
        std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), target) - cumulative_.begin());
    if (i >= path_.size()) {
        point = path_.back();
        if (path_.size() >= 2) {
            const Vector2 dir = (path_.back() - path_[path_.size() - 2]).Normalized();
            side = {-dir.y, dir.x};
        }
        return;
    }
    // With points (0,0), (3,0), (3,4) the lengths are 0, 3, 7. Fraction 0.5 gives target 3.5, so i
    // is 2 and the point is (3,0.5).
    const Vector2 a = path_[i - 1], b = path_[i];
    const float span = cumulative_[i] - cumulative_[i - 1];
    point = span > 0 ? Vector2::Lerp(a, b, (target - cumulative_[i - 1]) / span) : a;
    const Vector2 dir = (b - a).Normalized();
    side = {-dir.y, dir.x};
}

Vector2 ParticlePathFlow::PointAlong(float fraction) const {
    Vector2 point, side;
    Sample(fraction, point, side);
    return point;
}

void ParticlePathFlow::LateUpdate() {
    ParticleSystem* system = particleSystem.Get();
    if (!flowing_ || !system) {
        return;
    }
    if (updatePathContinuously) {
        RefreshPath();
    }
    if (path_.empty()) {
        return;
    }
    for (Particle& p : system->particles()) {
        Vector2 point, side;
        Sample(p.normalizedAge(), point, side);
        p.position = system->WorldToSimulation(point + side * p.spawnOffset.x);
    }
}

}  // namespace engine
