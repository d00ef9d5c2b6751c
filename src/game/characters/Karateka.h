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

// A figure that rides halfway up its stretching body, rides the segment it stood on through
// the fall, and walks point by point along the fallen body when the character travels on or
// pulls back.
class Karateka : public Snake {
public:
    // Authored references name parts of the character's file.
    struct Look {
        std::string animatedBody;
        std::string skeleton;
        float tailDropPosX = 0.7f;
        float bodyDropPosX = 0.8f;

        template <class V>
        void VisitFields(V& v) {
            v.Require("animatedBody", animatedBody);
            v.Require("skeleton", skeleton);
            v("tailDropPosX", tailDropPosX);
            v("bodyDropPosX", bodyDropPosX);
        }
    };

    engine::Ref<engine::Transform> animatedBody;
    std::string idle;
    std::string extending;
    engine::Ref<engine::SkeletonAnimation> skeleton;
    float tailDropPosX = 0.7f;
    float bodyDropPosX = 0.8f;
    bool extendingAnimation = false;
    engine::Vector3 direction;
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;
    float t = 0;
    int segmentIndex = 0;
    bool perFrameMovement = false;

    void Wire(const Look& look, const CharacterBinding& binding);

    void OnFrame() override;
    void OnExtend() override;
    void OnContinue() override;
    void OnReset() override;
    void OnDrop() override;
    void OnMoveForwardStepComplete() override;
    void OnMoveBackwardStepComplete() override;

    void OnEnable() override;

private:
    // The body point at `index` of the motor's generated segments, or null.
    engine::Transform* SegmentPoint(int index) const;
    int SegmentCount() const;
    void FaceAlong(engine::Transform& from, engine::Transform& to);
    void WalkTo(engine::Transform& point);
    void PlaceOnSegment();

    DropTweens dropTweens_;
};

}  // namespace Reachling
