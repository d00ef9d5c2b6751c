#include "game/characters/Elephant.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace Reachling {

namespace {
// How far the figure steps forward while it travels.
constexpr float kElephantTravelX = 0.16f;
}  // namespace

void Elephant::PlaceFigure(float x) {
    if (engine::SkeletonAnimation* skeleton = pair.skeleton.Get()) {
        engine::Transform& t = skeleton->transform();
        t.SetLocalPosition({x, t.localPosition().y, 0});
    }
}

void Elephant::OnReset() {
    PlaceFigure(0);
}

void Elephant::OnMoveForwardStepComplete() {
    PlaceFigure(kElephantTravelX);
}

}  // namespace Reachling
