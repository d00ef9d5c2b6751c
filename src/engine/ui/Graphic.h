#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/DrawItem.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class DrawList;
class RectTransform;

// Base of everything a canvas draws: images, raw images and texts. A graphic draws in its
// object's RectTransform and is drawn by the nearest canvas above it, after the graphics
// above it in the hierarchy, so later siblings cover earlier ones. Only one graphic per object
// is drawn.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the graphic catches touches. One that doesn't is invisible to the pointer.
    bool raycastTarget = true;
    // A multiplier on `color` for state feedback (a pressed or disabled button).
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it, or null.
    Canvas* canvas() const;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Adds this frame's triangles. `base` carries the canvas's sorting; `groupAlpha` is what
    // the canvas groups above add up to; `pixelsPerUnit` is how many screen pixels one unit of
    // the graphic's local space covers. The mesh is rebuilt only when something changed.
    void Submit(DrawList& list, const DrawItem& base, float groupAlpha, float pixelsPerUnit);

    // The local mesh as last built, rebuilding it first if needed (tests, measurements).
    const UiMesh& mesh(float pixelsPerUnit = 1);

protected:
    // Fills `mesh` for the rectangle `rect` (local space, pivot at the origin). Vertex colours
    // are multiplied by color × tint × group alpha when drawn.
    virtual void BuildMesh(const Rect& rect, float pixelsPerUnit, UiMesh& mesh) = 0;
    // True when the graphic's own settings changed since the last build; the rectangle is
    // checked by the base.
    virtual bool ChangedSinceBuild(float pixelsPerUnit) const = 0;
    // Call when a change is not visible to ChangedSinceBuild.
    void SetDirty() { dirty_ = true; }

private:
    void Refresh(float pixelsPerUnit);

    mutable Ref<RectTransform> rectTransform_;  // looked up on first use
    UiMesh mesh_;
    Rect builtRect_;
    bool dirty_ = true;
};

}  // namespace engine
