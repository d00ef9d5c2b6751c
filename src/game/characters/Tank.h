#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/character/Snake.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace Reachling {

struct CharacterBinding;

// Stands on its rear while its barrel rises; on release it turns over onto its tracks,
// dragging the barrel's base on two of its bones until the fall ends.
class Tank : public Snake {
public:
    struct Look {
        std::string skeleton;
        std::string idle1;
        std::string idle2;
        std::string rotateToNormal;
        float dropAnimationTimeScale = 2;
        float resetAnimationTimeScale = 3;
        std::string edgeJoint;
        std::string tailFollowBone;
        std::string bodyFollowBone;

        template <class V>
        void VisitFields(V& v) {
            v.Require("skeleton", skeleton);
            v("idle1", idle1);
            v("idle2", idle2);
            v("rotateToNormal", rotateToNormal);
            v("dropAnimationTimeScale", dropAnimationTimeScale);
            v("resetAnimationTimeScale", resetAnimationTimeScale);
            v.Require("edgeJoint", edgeJoint);
            v.Require("tailFollowBone", tailFollowBone);
            v.Require("bodyFollowBone", bodyFollowBone);
        }
    };

    engine::Ref<engine::SkeletonAnimation> skeleton;
    std::string idle1;
    std::string idle2;
    std::string rotateToNormal;
    float dropAnimationTimeScale = 2;
    float resetAnimationTimeScale = 3;
    engine::Ref<engine::GameObject> edgeJoint;
    engine::Ref<engine::Transform> tailFollowBone;
    engine::Ref<engine::Transform> bodyFollowBone;
    bool followBone = false;

    void Wire(const Look& look, const CharacterBinding& binding);

    void OnExtend() override;
    void OnReset() override;
    void OnDrop() override;
    void OnGroundHit() override;
    void OnUpdate() override;

    // Also on a miss: the tail and body base go to the two bones.
    void UpdateTailAndBodyPosition();

    void Start() override;
    void OnDestroy() override;

private:
    void SetTimeScale(float scale);
};

}  // namespace Reachling
