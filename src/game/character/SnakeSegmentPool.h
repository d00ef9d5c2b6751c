#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Reachling {

// The reusable body points the motor stacks above the character. Made up front at each level
// set-up; grows one point at a time when a level needs more.
class SnakeSegmentPool : public engine::Component {
public:
    int maxQuantity = 20;
    const engine::Template* snakePointPrefab = nullptr;
    std::vector<engine::Ref<engine::GameObject>> segments;
    engine::Ref<engine::Transform> segmentHolder;

    void Init();
    // Entry _i, creating one more active point when _i is past the end.
    engine::GameObject* GetSegment(int _i);
    void ResetSegments();
    void SetSegmentParent(int _i, engine::Transform* _parent);
    void DestroyPool();

    void OnDestroy() override { DestroyPool(); }

private:
    engine::GameObject* MakeSegment(bool active);
};

}  // namespace Reachling
