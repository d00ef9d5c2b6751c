#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Reachling::UI {

// The extra-life icon of the in-game display; it stays in place and only fades.
class ExtraLifeUI : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rt;

    void Awake() override;
    void Start() override;
    void Show(bool _enabled);
    bool isShown() const;
};

}  // namespace Reachling::UI
