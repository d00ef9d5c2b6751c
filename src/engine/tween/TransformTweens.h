#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Tweens of a transform's position, rotation and scale on the running engine's TweenManager.
// The transform is the tween's target: KillTweensOf(&transform) stops them, and destroying its
// object ends them silently.

// World position, all axes or one.
TweenHandle TweenPosition(Transform& transform, Vector3 end, float duration);
TweenHandle TweenPositionX(Transform& transform, float end, float duration);
TweenHandle TweenPositionY(Transform& transform, float end, float duration);
TweenHandle TweenPositionZ(Transform& transform, float end, float duration);

// Local position, all axes or one.
TweenHandle TweenLocalPosition(Transform& transform, Vector3 end, float duration);
TweenHandle TweenLocalPositionX(Transform& transform, float end, float duration);
TweenHandle TweenLocalPositionY(Transform& transform, float end, float duration);
TweenHandle TweenLocalPositionZ(Transform& transform, float end, float duration);

// World or local rotation to Euler angles in degrees. Fast (the default rotation mode) takes
// the shortest way; FastBeyond360 turns by exactly the difference, so relative -360 is a turn.
TweenHandle TweenRotation(Transform& transform, Vector3 endDegrees, float duration,
                          RotateMode mode = RotateMode::Fast);
TweenHandle TweenLocalRotation(Transform& transform, Vector3 endDegrees, float duration,
                               RotateMode mode = RotateMode::Fast);

// Local scale, per axis or the same on all three.
TweenHandle TweenLocalScale(Transform& transform, Vector3 end, float duration);
TweenHandle TweenLocalScale(Transform& transform, float end, float duration);

// World position along a Catmull-Rom spline from where the transform is when the tween starts
// through `waypoints` (copied), each segment sampled `resolution` times.
TweenHandle TweenPath(Transform& transform, const std::vector<Vector3>& waypoints, float duration,
                      int resolution = 10);

// World position to `end` in `count` hops of `height`.
TweenHandle TweenJump(Transform& transform, Vector3 end, float height, int count, float duration);

// Shakes of the local scale or the local position that settle back where they started.
TweenHandle TweenPunchScale(Transform& transform, Vector3 punch, float duration, float vibrato = 10,
                            float elasticity = 1);
TweenHandle TweenPunchPosition(Transform& transform, Vector3 punch, float duration,
                               float vibrato = 10, float elasticity = 1);

}  // namespace engine
