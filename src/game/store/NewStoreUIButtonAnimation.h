#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Reachling::UI {

// A store button squashes a little while it is pressed and springs back on release.
class NewStoreUIButtonAnimation : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rt;
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector3 scaledDown{0.8f, 0.8f, 1};

    void OnPointerDown();
    void OnPointerUp();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Reachling::UI
