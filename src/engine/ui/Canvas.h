#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class CanvasGroup;
class RectTransform;

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // covers the screen, drawn over every camera
    WorldSpace,          // a rectangle in the world, seen by the cameras like a sprite
};

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is `scaleFactor` screen pixels
    ScaleWithScreenSize,  // the canvas keeps the reference resolution's proportions
};

// How a screen-space canvas turns screen pixels into canvas units.
struct CanvasScaler {
    CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution = {1125, 2436};
    // 0 keeps the reference width across the screen, 1 the reference height; values between
    // blend the two scales geometrically.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize only

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFor(int width, int height) const;
};

// What the canvas groups above a point of the hierarchy add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The root of a user-interface tree; it draws the graphics below it in hierarchy order.
//
// A root screen-space canvas covers the screen: it sizes its RectTransform to the screen in
// canvas units and places itself so that world units are screen pixels (origin bottom-left),
// every frame and when it wakes. Its own transform is set from the screen, so its parents
// should not move it. A world-space canvas is an ordinary rectangle in the world.
//
// A canvas below another one draws as part of it, unless it overrides sorting: then it draws
// on its own with its own sorting layer and order. Disabling a canvas hides its tree.
class Canvas final : public Renderer {
public:
    // A new object with a RectTransform and a Canvas.
    static Canvas& CreateObject(Engine& engine, std::string name, Transform* parent = nullptr,
                                CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay);

    // Registers with the current engine's event system.
    Canvas();

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    CanvasScaler scaler;
    bool overrideSorting = false;
    // The camera that shows a world-space canvas; null uses Camera::main().
    Ref<Camera> worldCamera;

    RectTransform& rectTransform() const;
    // No enabled canvas above this one.
    bool isRootCanvas() const;
    const Canvas& rootCanvas() const;
    // Draws on its own: a root canvas or one that overrides sorting.
    bool isSortingRoot() const { return overrideSorting || isRootCanvas(); }
    // The canvas whose sorting layer and order this one draws with.
    const Canvas& sortingCanvas() const;
    // Screen pixels per canvas unit of the root (screen space), 1 in world space.
    float scaleFactor() const;
    // Output pixels that one world unit covers for this canvas's graphics.
    float pixelsPerWorldUnit() const;
    // Output pixels per canvas unit: the size to make this canvas's pictures at.
    float pixelsPerUnit() const { return scaleFactor() * pixelsPerWorldUnit(); }

    // Covers the screen, if this is a root screen-space canvas.
    void FitToScreen(const Screen& screen);
    // The world point under a screen point (pixels, origin bottom-left) on this canvas's
    // plane; false for a world-space canvas with no camera.
    bool ScreenToWorld(Vector2 screen, Vector3& world) const;

    // Visits the graphics this canvas draws, in drawing order, with the group state at each.
    // Inactive objects, disabled components, disabled nested canvases and nested canvases that
    // draw on their own are skipped.
    template <class F>
    void ForEachGraphic(F&& visit) const;

    Bounds bounds() const override;
    void Draw(DrawList& list) override;

    void Awake() override;

private:
    // The user-interface components of one object that a walk of the tree looks at.
    struct UiParts {
        Canvas* canvas = nullptr;
        Graphic* graphic = nullptr;  // the first enabled one
        int groups = 0;
    };
    static UiParts Inspect(const GameObject& object);
    static void Apply(const GameObject& object, const UiParts& parts, GroupState& state);
    template <class F>
    void Visit(const Transform& node, GroupState state, F& visit, bool isThis) const;
    GroupState StateAbove() const;
};

template <class F>
void Canvas::ForEachGraphic(F&& visit) const {
    Visit(transform(), StateAbove(), visit, true);
}

template <class F>
void Canvas::Visit(const Transform& node, GroupState state, F& visit, bool isThis) const {
    const GameObject& object = node.gameObject();
    if (!object.activeSelf()) {
        return;
    }
    UiParts parts = Inspect(object);
    if (!isThis && parts.canvas && (!parts.canvas->enabled() || parts.canvas->overrideSorting)) {
        return;
    }
    Apply(object, parts, state);
    if (parts.graphic) {
        visit(*parts.graphic, state);
    }
    for (const Transform* child : node.children()) {
        Visit(*child, state, visit, false);
    }
}

}  // namespace engine
