#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/character/Snake.h"

namespace engine {
class Renderer;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace Reachling {

// A jetpack pilot: the flame and its glow on the ground burn while it rises; on landing they
// go out, the jetpack drops off behind and the trail of the flight fades.
class Jetpack : public Snake {
public:
    engine::Ref<engine::Transform> jetpack;
    engine::Ref<engine::SpriteRenderer> jetpackSprite;
    engine::Ref<engine::SkeletonAnimation> man;
    engine::Ref<engine::SkeletonAnimation> exhaust;
    engine::Ref<engine::SkeletonAnimation> blastSpot;
    engine::Ref<engine::Renderer> exhaustMR;
    engine::Ref<engine::Renderer> blastSpotMR;
    engine::Vector3 jetpackOriginalLocalPos;

    void OnCreated() override;
    void OnReset() override;
    void OnExtend() override { StretchingAnimation(); }
    void OnDrop() override { IdleAnimation(); }
    void OnGroundHit() override;
    void StretchingAnimation();
    void IdleAnimation();

private:
    void ShowFlame(bool shown);
};

}  // namespace Reachling
