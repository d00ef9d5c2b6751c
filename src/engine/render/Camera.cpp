/*
 * Converts points between world, viewport and screen space and packs a camera's state for drawing.
 * Viewport space is the hub: the world-to-screen and screen-to-world conversions are each two
 * steps through it. Every conversion reads the current screen size, so results hold only until the
 * screen or the camera changes. The z value is the distance from the eye along z and passes
 * through the viewport and screen steps unscaled.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/RenderModule.h"

namespace engine {

Camera::Camera() {
    Engine::Current().Module<RenderModule>().Register(*this);
}

Camera* Camera::main() {
    if (!Engine::HasCurrent()) {
        return nullptr;
    }
    const RenderModule* module = Engine::Current().FindModule<RenderModule>();
    if (!module) {
        return nullptr;
    }
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    module->ForEachCamera([&](Camera& camera) {
        if (!camera.IsActiveAndEnabled()) {
            return;
        }
        // The walk does not stop at a match, so the null checks are what keep the earliest camera
        // of each kind.
        if (!tagged && camera.gameObject().CompareTag("MainCamera")) {
            tagged = &camera;
        }
        if (!first) {
            first = &camera;
        }
    });
    return tagged ? tagged : first;
}

int Camera::pixelWidth() const {
    return engine().screen().width;
}
int Camera::pixelHeight() const {
    return engine().screen().height;
}

float Camera::aspect() const {
    int h = pixelHeight();
    // A screen without height counts as square, which avoids dividing by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 eye = transform().position();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * aspect();
    // With orthographicSize 5 and a 1600 by 800 screen, halfWidth is 10, so a point 5 units right
    // of the eye lands at 5 / 20 + 0.5 = 0.75, or pixel 1200. Both half sizes are divisors and
    // must not be zero.
    return {(world.x - eye.x) / (2 * halfWidth) + 0.5f, (world.y - eye.y) / (2 * halfHeight) + 0.5f,
            world.z - eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 eye = transform().position();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * aspect();
    return {eye.x + (viewport.x - 0.5f) * 2 * halfWidth,
            eye.y + (viewport.y - 0.5f) * 2 * halfHeight, eye.z + viewport.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()),
            viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    float w = static_cast<float>(pixelWidth());
    float h = static_cast<float>(pixelHeight());
    return {w > 0 ? screen.x / w : 0, h > 0 ? screen.y / h : 0, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

CameraView Camera::View() const {
    CameraView view;
    view.position = transform().position().xy();
    view.orthographicSize = orthographicSize;
    view.cullingMask = cullingMask;
    view.backgroundColor = backgroundColor;
    view.clear = clearFlags;
    view.depth = depth;
    // A missing or disabled effect leaves the view's default of no bloom; the settings are copied,
    // so later edits to the component do not reach this view.
    if (const BloomEffect* bloom = GetComponent<BloomEffect>(); bloom && bloom->enabled()) {
        view.bloom = true;
        view.bloomSettings = bloom->settings;
    }
    return view;
}

}  // namespace engine
