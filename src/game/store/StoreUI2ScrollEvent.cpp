/*
 * Sizes and layers the items of a snapping carousel by how far each one stands from the middle.
 * The scroll event and the first layout both end in UpdateScale, which reads the carousel's
 * laid-out children, puts the distance through the two curves and hands the results to each item.
 * The item nearest the middle is activated, while the others get a layer shift and are
 * deactivated. Nothing is remembered between passes, so a pass can be repeated at any time.
 */
#include "game/store/StoreUI2ScrollEvent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Curve.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "game/store/StoreUI2.h"
#include "game/store/StoreUI2Item.h"

namespace Reachling::UI {

// Subscribes before the first layout, so a position change raised from then on is answered too.
void StoreUI2ScrollEvent::Start() {
    store = StoreUI2::Instance();
    if (engine::ScrollSnap* snap = scrollSnap.Get()) {
        snap->onValueChanged.Add(this, &StoreUI2ScrollEvent::OnValueChanged);
    }
    LayOut();
}

// The layout is brought up to date first because UpdateScale measures where the children stand;
// with the order reversed it would size them by old positions.
void StoreUI2ScrollEvent::LayOut() {
    if (engine::ScrollSnap* snap = scrollSnap.Get()) {
        snap->UpdateLayout();
    }
    UpdateScale();
}

// Removes the same object and method pair that Start added, so the carousel stops calling into
// this component once it is gone.
void StoreUI2ScrollEvent::OnDestroy() {
    if (engine::ScrollSnap* snap = scrollSnap.Get()) {
        snap->onValueChanged.Remove(this, &StoreUI2ScrollEvent::OnValueChanged);
    }
}

void StoreUI2ScrollEvent::OnValueChanged(float) {
    UpdateScale();
}

void StoreUI2ScrollEvent::UpdateScale() {
    engine::ScrollSnap* snap = scrollSnap.Get();
    engine::RectTransform* centre = scrollSnapRectTransform.Get();
    if (!gameObject().activeInHierarchy() || !snap || !centre) {
        return;
    }
    const auto& children = snap->laidOutChildren();
    // The first and last children are spacers, so fewer than three children means there is no item
    // to size.
    if (children.size() < 3) {
        return;
    }
    engine::RectTransform* closest = snap->closestItem();
    int closestIndex = snap->closestSnapIndex();
    float closestX = closest ? closest->transform().position().x : 0;
    // Distances in the carousel's own units, so the curves fit every screen size.
    engine::Transform& frame = centre->transform();
    // The frame's own position in its own space, so both ends of each distance are measured in the
    // same units.
    engine::Vector3 middle = frame.InverseTransformPoint(frame.position());
    for (size_t i = 1; i + 1 < children.size(); ++i) {
        engine::RectTransform* child = children[i].Get();
        if (!child) {
            continue;
        }
        engine::Vector3 at = frame.InverseTransformPoint(child->transform().position());
        float d = std::fabs(at.x - middle.x);
        // Without a curve the child keeps full size, and without the other one it gets no layer
        // shift.
        float scale = scaleCurve ? scaleCurve->Evaluate(d) : 1;
        float shift = positionCurve ? positionCurve->Evaluate(d) : 0;
        child->transform().SetLocalScale({scale, scale, scale});
        StoreUI2Item* item = child->GetComponent<StoreUI2Item>();
        if (!item) {
            continue;
        }
        if (child == closest) {
            item->Activate(scale);
            continue;
        }
        int k = snap->GetSnapIndex(child->transform());
        // True just for the two direct neighbours of the closest item: with the closest at 4, the
        // items at 3 and 5 move and the item at 6 does not.
        bool move = closestIndex == k + 1 || k == closestIndex + 1;
        bool left = child->transform().position().x < closestX;
        // The curve knows only distance, so the side is put into the sign: a shift of 20 is passed
        // as -20 left of the closest item and as 20 right of it.
        item->SetLayer(left ? -shift : shift, move, left);
        item->Deactivate(scale);
    }
}

}  // namespace Reachling::UI
