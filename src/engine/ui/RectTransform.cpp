/*
 * Derives each rectangle from its parent's on demand and caches it, stamped with two shared
 * counters, so one reshape anywhere makes all cached rectangles stale. The anchored position is
 * not a stored property: it is the transform's local position minus a reference point that depends
 * on the parent's size. Geometry setters therefore go through Reshape, which reads positions under
 * the old geometry, applies the change and writes them back under the new one.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

RectTransform& RectTransform::CreateObject(Engine& engine, std::string name, Transform* parent) {
    GameObject& object = engine.CreateObject(std::move(name), parent);
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const Transform& transform) {
    // Looked up for every parent at every layout step: the answer is kept on the transform
    // until a component is added or removed.
    const GameObject& object = transform.gameObject();
    // A null answer is cached as well, because the version is stored whether or not the loop finds
    // a match.
    if (transform.rectTransformVersion_ != object.componentsVersion()) {
        transform.rectTransform_ = nullptr;
        // The class is final, so the exact type is the only match.
        for (const auto& component : object.components()) {
            const Component& held = *component;
            if (typeid(held) == typeid(RectTransform)) {
                transform.rectTransform_ = component.get();
                break;
            }
        }
        transform.rectTransformVersion_ = object.componentsVersion();
    }
    return static_cast<RectTransform*>(transform.rectTransform_);
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? Of(*parent) : nullptr;
}

Rect RectTransform::ParentRect() const {
    RectTransform* parent = parentRect();
    return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    uint64_t structure = GameObject::structureVersion();
    if (rectGeometryVersion_ != geometryVersion_ || rectStructureVersion_ != structure) {
        Rect parent = ParentRect();
        // With a parent 400 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20, the width is 400
        // * 0.5 + 20 = 220; a pivot of 0.5 then puts the left edge at -110.
        float w = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
        float h = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
        rect_ = {-pivot_.x * w, -pivot_.y * h, w, h};
        rectGeometryVersion_ = geometryVersion_;
        rectStructureVersion_ = structure;
    }
    return rect_;
}

Vector2 RectTransform::ReferencePoint() const {
    Rect parent = ParentRect();
    return {parent.x + parent.width * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
            parent.y + parent.height * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Vector2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy() - ReferencePoint();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector2 p = ReferencePoint() + position;
    Vector3 local = transform().localPosition();
    if (local.x != p.x || local.y != p.y) {
        transform().SetLocalPosition({p.x, p.y, local.z});
    }
}

// The walk stops at a child without a RectTransform: anything below it lays out in a zero
// rectangle, so this element's size can't affect it.
void RectTransform::SaveDescendants() {
    for (Transform* child : transform().children()) {
        if (RectTransform* rt = Of(*child)) {
            rt->saved_ = rt->anchoredPosition();
            rt->SaveDescendants();
        }
    }
}

// Has to visit the same elements as SaveDescendants, since `saved_` is meaningful only between the
// two walks.
void RectTransform::RestoreDescendants() {
    for (Transform* child : transform().children()) {
        if (RectTransform* rt = Of(*child)) {
            rt->SetAnchoredPosition(rt->saved_);
            rt->RestoreDescendants();
        }
    }
}

template <class F>
void RectTransform::Reshape(F change) {
    Vector2 anchored = anchoredPosition();
    SaveDescendants();
    change();
    // Comes before the positions are written back: the children's reference points read this
    // element's rect(), which would otherwise return the cached old size.
    ++geometryVersion_;
    SetAnchoredPosition(anchored);
    RestoreDescendants();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // An unchanged value returns early, which spares the walk over all descendants and keeps every
    // cached rectangle valid.
    if (min == anchorMin_ && max == anchorMax_) {
        return;
    }
    Reshape([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot == pivot_) {
        return;
    }
    Reshape([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (sizeDelta == sizeDelta_) {
        return;
    }
    Reshape([&] { sizeDelta_ = sizeDelta; });
}

Vector2 RectTransform::offsetMin() const {
    Vector2 p = anchoredPosition();
    // The anchor span cancels out of the distance between matching corners, so only sizeDelta and
    // the pivot's share of it remain.
    return {p.x - sizeDelta_.x * pivot_.x, p.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 p = anchoredPosition();
    return {p.x + sizeDelta_.x * (1 - pivot_.x), p.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    // Offsets of 10 and -10 give a sizeDelta of -20 and, with a pivot of 0.5, a position of 0:
    // between anchors 400 apart the element is 380 wide.
    Vector2 size = offsetMax - offsetMin;
    Vector2 position = {offsetMin.x + size.x * pivot_.x, offsetMin.y + size.y * pivot_.y};
    Reshape([&] { sizeDelta_ = size; });
    SetAnchoredPosition(position);
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({0, 0}, {0, 0});
}

void RectTransform::Place(Vector2 point, Vector2 size, Vector2 position) {
    // One Reshape covers all four values, so descendants are saved and restored once. The anchors
    // coincide, which makes sizeDelta the whole size; point (1, 1) with position (0, 0) puts the
    // top-right corner on the parent's.
    Reshape([&] {
        anchorMin_ = anchorMax_ = pivot_ = point;
        sizeDelta_ = size;
    });
    SetAnchoredPosition(position);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    const Matrix& m = transform().localToWorld();
    corners[0] = m.MultiplyPoint({r.x, r.y, 0});
    corners[1] = m.MultiplyPoint({r.xMax(), r.y, 0});
    corners[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    corners[3] = m.MultiplyPoint({r.x, r.yMax(), 0});
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    Vector3 local = transform().worldToLocal().MultiplyPoint(world);
    return rect().Contains(local.xy());
}

}  // namespace engine
