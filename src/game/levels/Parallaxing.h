#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/levels/ZPosition.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Reachling {

// Background parallax of the camera it sits on: each background object gets a depth from its
// layer and moves that share of the camera's horizontal movement, eased by `smoothing`.
class Parallaxing : public engine::Component {
public:
    float smoothing = 1;
    ZPosition zPosition;
    int bgLayer1 = 11;
    int bgLayer2 = 12;
    int bgLayer3 = 13;
    int bgLayer4 = 14;
    engine::Vector3 prevPos;
    bool startParallaxing = false;
    // A background placed in the scene itself; may be none.
    engine::Ref<engine::Transform> background;
    std::vector<engine::Ref<engine::Transform>> backgrounds;

    // At every level set-up: no backgrounds, no parallax until StartParallaxing.
    void Init();
    // Gives the object its layer's depth and moves it from now on.
    void SortBackgroundObjects(engine::Transform& _background);
    void StartParallaxing();

    void Start() override;
    void Update() override;
};

}  // namespace Reachling
