#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace Reachling {

// A branch of the tree: it grows where it sprouted, rides the trunk segment it grew on once the
// trunk falls, and withers. Pooled by the tree; Init returns it to the pool's state.
class TreeBranch : public engine::Component {
public:
    float growTimeScale = 3;
    float shrinkTimeScale = 1;
    float fasterShrinkTimeScale = 5;
    std::string grow;
    std::string shrink;
    std::string hidden;
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::Transform> a;
    engine::Ref<engine::Transform> b;
    float t = 0;
    engine::Vector3 direction;
    bool isActive = false;

    void Grow();
    void Shrink();
    void ShrinkFaster();
    void Init();
    // Rides the segment from `_a` to `_b` at the fraction where the branch is now.
    void SetPositionAnchor(engine::Transform* _a, engine::Transform* _b);
    void Disable();

    void Update() override;

private:
    void Wither(float timeScale);
};

}  // namespace Reachling
