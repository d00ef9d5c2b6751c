#pragma once

#include "engine/core/Math.h"

namespace engine {

class CameraRig2D;

// Implemented by components on the camera's object that change how the rig moves it. Derive
// from Component and from this; the rig finds active and enabled ones on its own object.
class CameraRigExtension {
public:
    virtual ~CameraRigExtension() = default;
    // May move `position`, where the rig is about to take the camera (x-y) this frame.
    virtual void AdjustPosition(const CameraRig2D& /*rig*/, Vector2& /*position*/) {}
    // Called by CameraRig2D::Reset when it resets the extensions: forget any state.
    virtual void OnRigReset() {}
};

}  // namespace engine
