#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace Reachling {

// The crystal pickup's collection: it hops up over the character's head and fades away.
class CollectibleAnimator : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    float tweenDuration = 0.15f;
    float targetPositionOffsetY = 0.5f;

    void Animate(int _quantity = 0);
};

}  // namespace Reachling
