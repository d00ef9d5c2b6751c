#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class ParticleSystem;

// Moves a particle system's particles along a path through the children of this object, in
// child order: a particle is at the start of the path when emitted and at its end when it
// dies, keeping its sideways place from the emitter's shape. Switched off, it leaves the
// particles alone.
//
// It works in LateUpdate, after the system has simulated the frame. With a continuous path
// update the path is read again every frame, so it follows the children as they move;
// without, it is the one read when the flow was switched on.
class ParticlePathFlow : public Component {
public:
    // The system whose particles flow; the one on this object when not set.
    Ref<ParticleSystem> particleSystem;
    bool updatePathContinuously = false;

    // Switching on reads the path from the children at once.
    void SetFlowing(bool on);
    bool flowing() const { return flowing_; }
    // Reads the children's world positions as the path now.
    void RefreshPath();

    // The point a distance `fraction` (0..1) along the current path, in world space; the
    // object's position when the path is empty.
    Vector2 PointAlong(float fraction) const;
    // The path's points in world space, as last read.
    const std::vector<Vector2>& path() const { return path_; }
    float pathLength() const { return cumulative_.empty() ? 0 : cumulative_.back(); }

    void Awake() override;
    void LateUpdate() override;

private:
    // Point and left-hand sideways direction a fraction along the path.
    void Sample(float fraction, Vector2& point, Vector2& side) const;

    bool flowing_ = false;
    std::vector<Vector2> path_;
    std::vector<float> cumulative_;  // path length up to each point
};

}  // namespace engine
