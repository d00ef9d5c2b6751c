#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Curve;
class RectTransform;
class ScrollSnap;
}  // namespace engine

namespace Reachling::UI {

class StoreUI2;

// Scales, colours and layers the carousel's items by their distance from its centre, at
// start and whenever the carousel moves. The spacers at both ends are left alone.
class StoreUI2ScrollEvent : public engine::Component {
public:
    engine::Ref<engine::ScrollSnap> scrollSnap;
    engine::Ref<engine::RectTransform> scrollSnapRectTransform;
    // Distance from the centre, in the carousel's units, to a scale and to a layer shift.
    const engine::Curve* scaleCurve = nullptr;
    const engine::Curve* positionCurve = nullptr;
    engine::Ref<StoreUI2> store;

    void OnValueChanged(float normalizedPos);
    void UpdateScale();
    // Places and sizes every item for where the carousel stands now.
    void LayOut();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Reachling::UI
