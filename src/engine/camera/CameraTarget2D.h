#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// One thing a CameraRig2D frames. Its pull on the camera along each axis is its influence on
// that axis times how far it has blended in; the camera sits at the pull-weighted average of
// its targets' positions plus offsets.
class CameraTarget2D {
public:
    Ref<Transform> transform;
    float horizontalInfluence = 1;
    float verticalInfluence = 1;
    // Added to the target's position.
    Vector2 offset;

    // 0 just added or fully removed, 1 fully blended in.
    float blend() const { return blend_; }
    // True while it blends out after RemoveTarget; the rig then forgets it.
    bool leaving() const { return leaving_; }

private:
    friend class CameraRig2D;

    // Starts a linear blend from the current value to `to` over `duration` seconds.
    void BlendTo(float to, float duration);
    // Advances the blend; returns true when it has finished.
    bool Advance(float seconds);

    float blend_ = 1;
    float from_ = 1;
    float to_ = 1;
    float duration_ = 0;
    float elapsed_ = 0;
    bool leaving_ = false;
};

}  // namespace engine
