#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace Reachling {

// A two-point textured line between `a` and `b` whose texture keeps its density: the
// texture repeats twice per world unit of the line's length.
class SnakeFixedTexture : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lRenderer;
    engine::Ref<engine::Transform> a;
    engine::Ref<engine::Transform> b;

    void Awake() override;
    void Update() override;
};

}  // namespace Reachling
