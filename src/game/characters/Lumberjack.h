#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/character/Snake.h"
#include "game/characters/DropTweens.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace Reachling {

struct CharacterBinding;

// A figure holding its body up like a log: on release it swings its arm and drags the base of
// the falling body behind its hands until the landing is judged.
class Lumberjack : public Snake {
public:
    struct Look {
        std::string bodySkeleton;
        std::string armSkeleton;
        std::string armPivot;
        std::string tailFollow;
        std::string bodyFollow;
        float armRotation = -68;
        engine::Vector2 tailFollowDropLocPos = {0.368f, 0.344f};

        template <class V>
        void VisitFields(V& v) {
            v.Require("bodySkeleton", bodySkeleton);
            v.Require("armSkeleton", armSkeleton);
            v.Require("armPivot", armPivot);
            v.Require("tailFollow", tailFollow);
            v.Require("bodyFollow", bodyFollow);
            v("armRotation", armRotation);
            v("tailFollowDropLocPos", tailFollowDropLocPos);
        }
    };

    std::string idle;
    std::string extending;
    engine::Ref<engine::SkeletonAnimation> bodySkeleton;
    engine::Ref<engine::SkeletonAnimation> armSkeleton;
    engine::Ref<engine::Transform> armPivot;
    engine::Ref<engine::Transform> tailFollow;
    engine::Ref<engine::Transform> bodyFollow;
    float armRotation = -68;
    engine::Vector2 tailFollowDropLocPos = {0.368f, 0.344f};
    bool extendingAnimation = false;
    bool updateTailAndBodyPos = false;
    engine::Vector2 tailFollowOriginalPos;

    void Wire(const Look& look, const CharacterBinding& binding);

    void OnCreated() override;
    void OnUpdate() override;
    void OnReset() override;
    void OnExtend() override;
    void OnDrop() override;

    // On a rated landing and on a miss: the tail and body stop following, placed once more.
    void StopUpdatingTailAndBodyPos();

    void Start() override;
    void OnDestroy() override;

private:
    void PlaceTailAndBody();

    DropTweens dropTweens_;
};

}  // namespace Reachling
