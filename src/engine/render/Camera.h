#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"

namespace engine {

// An orthographic camera looking along +z from its transform's position (rotation is
// ignored). It shows `orthographicSize` world units above and below its centre and as much
// across as the screen's aspect gives. Screen points are in pixels of Engine::screen() with
// the origin at the bottom-left; viewport points run 0..1 over the same area. Cameras draw
// in order of depth, lowest first; equal depths in creation order.
class Camera : public Component {
public:
    // Registers with the current engine's render module.
    Camera();

    float orthographicSize = 5;
    Color backgroundColor = {0.19f, 0.3f, 0.47f, 1};
    CameraClear clearFlags = CameraClear::SolidColor;
    uint32_t cullingMask = ~0u;
    float depth = 0;

    // The first active and enabled camera tagged "MainCamera", else the first active and
    // enabled camera, else null, in the current engine.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Screen x and y in pixels; z is the point's distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // `screen.z` is the distance in front of the camera of the returned point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    // This camera as the frame's draw step sees it.
    CameraView View() const;
};

}  // namespace engine
