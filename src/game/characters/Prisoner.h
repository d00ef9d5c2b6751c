#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/character/Snake.h"
#include "game/characters/DropTweens.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace Reachling {

struct CharacterBinding;

// Drags the base of its falling body behind two points of its skeleton from the release until
// the landing is judged, its arm turned.
class Prisoner : public Snake {
public:
    struct Look {
        std::string skeleton;
        std::string armPivot;
        float rotation = 0;
        std::string startFollow;
        std::string midFollow;

        template <class V>
        void VisitFields(V& v) {
            v.Require("skeleton", skeleton);
            v.Require("armPivot", armPivot);
            v("rotation", rotation);
            v.Require("startFollow", startFollow);
            v.Require("midFollow", midFollow);
        }
    };

    std::string idle;
    std::string extending;
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::Transform> armPivot;
    float rotation = 0;
    engine::Ref<engine::Transform> startFollow;
    engine::Ref<engine::Transform> midFollow;
    bool followPoints = false;

    void Wire(const Look& look, const CharacterBinding& binding);

    void OnReset() override;
    void OnExtend() override;
    void OnDrop() override;
    void OnUpdate() override;

    // On a rated landing and on a miss.
    void StopFollowingPoints();

    void Start() override;
    void OnDestroy() override;

private:
    void PlaceTailAndBody();

    DropTweens dropTweens_;
};

}  // namespace Reachling
