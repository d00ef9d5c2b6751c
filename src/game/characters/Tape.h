#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/character/Snake.h"
#include "game/characters/DropTweens.h"

namespace engine {
class SkeletonAnimation;
}  // namespace engine

namespace Reachling {

struct CharacterBinding;

// A case whose body is the tape it lets out: it opens once when the tape starts out and snaps
// shut on a rated landing or when the tape is pulled back.
class Tape : public Snake {
public:
    struct Look {
        std::string on;
        std::string off;
        std::string skeleton;

        template <class V>
        void VisitFields(V& v) {
            v("on", on);
            v("off", off);
            v.Require("skeleton", skeleton);
        }
    };

    std::string on;
    std::string off;
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Vector3 originalLocalPos;

    void Wire(const Look& look, const CharacterBinding& binding);

    void OnCreated() override;
    void OnExtend() override;
    void OnRetractStart() override;
    void OnMoveForwardStepComplete() override;
    void OnReset() override;
    void OnDrop() override;

    // On a rated landing, and when the tape is pulled back.
    void Off();

    void Start() override;
    void OnDestroy() override;

private:
    DropTweens dropTweens_;
};

}  // namespace Reachling
