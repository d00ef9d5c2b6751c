#pragma once

#include "engine/camera/CameraRigExtension.h"
#include "engine/core/Component.h"

namespace engine {

// Numeric limits for a CameraRig2D on the same object: the rig never takes the edges of the
// camera's view past the boundaries that are switched on. A view wider (or taller) than the
// space between two boundaries is centred between them.
class CameraBounds2D : public Component, public CameraRigExtension {
public:
    bool useLeftBoundary = false;
    bool useRightBoundary = false;
    bool useTopBoundary = false;
    bool useBottomBoundary = false;
    float leftBoundary = -10;
    float rightBoundary = 10;
    float topBoundary = 10;
    float bottomBoundary = -10;

    void AdjustPosition(const CameraRig2D& rig, Vector2& position) override;
};

}  // namespace engine
