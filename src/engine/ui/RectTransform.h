#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

// The rectangle of a user-interface element, laid out inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0..1 from its bottom-left); apart they
// stretch the element with the parent, together they pin it to one point. The size is the
// anchors' span plus `sizeDelta`. The pivot (0..1 of the element's own rectangle) is the
// point the object's transform sits on, and the anchored position is the pivot's offset from
// the anchors' reference point (the point of the anchor rectangle at the pivot's fractions).
//
// The anchored position is kept in the transform's local position, so moving the transform
// moves the element and the other way round; when a rectangle changes size, its children keep
// their anchored positions. An element whose parent has no RectTransform lays out in a zero
// rectangle at its parent's origin.
class RectTransform final : public Component {
public:
    // A new object with a RectTransform, under `parent` (which may be null).
    static RectTransform& CreateObject(Engine& engine, std::string name,
                                       Transform* parent = nullptr);
    // The RectTransform of the object, or null.
    static RectTransform* Of(const Transform& transform);

    // The element's rectangle in its own local space: the pivot is the origin.
    Rect rect() const;
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchorMin(Vector2 min) { SetAnchors(min, anchorMax_); }
    void SetAnchorMax(Vector2 max) { SetAnchors(anchorMin_, max); }
    Vector2 pivot() const { return pivot_; }
    // Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 pivot);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 sizeDelta);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // Distances of the lower-left and upper-right corners from the anchor rectangle's ones.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

    // Anchors at the parent's corners and zero offsets: the element fills its parent.
    void Stretch();
    // Pins the element to one point of its parent, keeping its size: anchors and pivot at
    // `point`, placed `position` from it.
    void Place(Vector2 point, Vector2 size, Vector2 position = {0, 0});

    // The rectangle's corners in world space, counter-clockwise from the bottom-left.
    void GetWorldCorners(Vector3 corners[4]) const;
    // True when the world point, seen along z, lies inside the rectangle.
    bool ContainsWorldPoint(Vector3 world) const;

    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;

private:
    Rect ParentRect() const;
    Vector2 ReferencePoint() const;
    // Applies a change to this rectangle's geometry while every descendant keeps its anchored
    // position: the positions are read before the change and written back after it.
    template <class F>
    void Reshape(F change);
    void SaveDescendants();
    void RestoreDescendants();

    Vector2 anchorMin_ = {0.5f, 0.5f};
    Vector2 anchorMax_ = {0.5f, 0.5f};
    Vector2 pivot_ = {0.5f, 0.5f};
    Vector2 sizeDelta_ = {100, 100};
    Vector2 saved_;  // anchored position across a Reshape of an ancestor

    // rect() is asked many times a frame and depends on every ancestor's geometry, so it is
    // kept until any rectangle is reshaped or any object's parent or components change.
    inline static uint64_t geometryVersion_ = 0;
    mutable Rect rect_;
    mutable uint64_t rectGeometryVersion_ = ~uint64_t{0};
    mutable uint64_t rectStructureVersion_ = ~uint64_t{0};
};

}  // namespace engine
