/*
 * Clamps a rig's wanted position so the camera's view stays within the switched-on limits, working
 * out each axis on its own.
 */
#include "engine/camera/CameraBounds2D.h"

#include "engine/camera/CameraRig2D.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Keeps [center - half, center + half] inside the limits that are on.
float Limit(float center, float half, bool useLow, float low, bool useHigh, float high) {
    // Checked first, as the two steps below would fight: half 12 between -10 and 10 gives centre
    // 0.
    if (useLow && useHigh && high - low < 2 * half) {
        return (low + high) / 2;
    }
    if (useLow && center - half < low) {
        center = low + half;
    }
    // With half 4 and high 10, centre 8 becomes 6.
    if (useHigh && center + half > high) {
        center = high - half;
    }
    return center;
}

}  // namespace

void CameraBounds2D::AdjustPosition(const CameraRig2D& rig, Vector2& position) {
    const Camera* camera = rig.camera();
    // Without a camera the view counts as a point.
    float halfHeight = camera ? camera->orthographicSize : 0;
    float halfWidth = camera ? camera->orthographicSize * camera->aspect() : 0;
    position.x = Limit(position.x, halfWidth, useLeftBoundary, leftBoundary, useRightBoundary,
                       rightBoundary);
    position.y = Limit(position.y, halfHeight, useBottomBoundary, bottomBoundary, useTopBoundary,
                       topBoundary);
}

}  // namespace engine
