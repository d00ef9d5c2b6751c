#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/core/Enums.h"
#include "game/targets/MovingTarget.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace Reachling {

class TargetHitChecker;

// A target platform: five landing zones side by side (good, great, perfect, great, good),
// their glows and flashes, the judging of a landing, and the variants a target can be.
class TargetSections : public engine::Component {
public:
    TargetSize size = TargetSize::Medium;
    engine::Ref<TargetHitChecker> goodLeft;
    engine::Ref<TargetHitChecker> goodRight;
    engine::Ref<TargetHitChecker> greatLeft;
    engine::Ref<TargetHitChecker> greatRight;
    engine::Ref<TargetHitChecker> perfect;
    engine::Ref<engine::SkeletonAnimation> greatGlow;
    engine::Ref<engine::SkeletonAnimation> greatGlowRight;
    engine::Ref<engine::SkeletonAnimation> goodGlow;
    engine::Ref<engine::SkeletonAnimation> goodGlowRight;
    engine::Ref<engine::SkeletonAnimation> perfectGlow;
    engine::Ref<engine::SkeletonAnimation> perfectParticleSkeleton;
    std::vector<engine::Ref<engine::SkeletonAnimation>> skeletons;
    std::string greatHitAnimation;
    std::string greatIdleAnimation;
    std::string perfectHitAnimation;
    std::string perfectIdleAnimation;
    std::string hideAnimation;
    engine::Color flashColor = engine::Color::White();
    float flashSpeed = 0.1f;
    engine::Color goodColor;
    engine::Color greatColor;
    engine::Color perfectColor;
    engine::Ref<engine::ParticleSystem> perfectParticles;
    engine::Ref<engine::ParticleSystem> perfectParticles2;
    engine::TemplateRef targetDestinationPrefab;
    engine::TemplateRef movingTargetBasePrefab;
    engine::TemplateRef additonalCameraTargetPrefab;
    engine::TemplateRef bossTargetPointPrefab;
    // Zone sprites: 0 good left, 1 good right, 2 great left, 3 great right, 4 perfect.
    std::array<engine::Ref<engine::SpriteRenderer>, 5> sprites;
    HitResult result = HitResult::Good;
    bool moving = false;
    MovingTarget movingTarget;
    engine::Ref<engine::LineRenderer> movingTargetLR;
    bool specialTarget = false;
    std::vector<engine::Ref<TargetSections>> targets;
    engine::Ref<engine::Transform> additionalCameraTarget;
    std::vector<int> indexes;
    bool isBossTarget = false;
    std::vector<engine::Ref<engine::Transform>> bossTargetPoints;
    engine::Vector3 originalPosition;
    bool isHidden = false;
    int currentIndex = 0;
    int perfectHit = 0;
    int greatHit = 0;
    int goodHit = 0;
    bool defeated = false;
    // Kept by the level set-up's pool: Remove() switches it off for the next set-up instead of
    // destroying it.
    bool keptForReuse = false;

    // Judges the current landing: the last zone, left to right, that the character touches.
    HitResult Hit();
    void Init();
    void ShowTarget();
    void StartHidden();
    void OffsetLocalSections(float offset);
    void Hide();
    void Remove();
    void HideGhostTarget();
    MovingTarget CopyMoveComponentValues(const MovingTarget& _movingTarget);
    void CopyAdditionalCamTargetValues(const TargetSections& _target);
    void CopyBossTargetValues(const TargetSections& _refTarget);
    void Move(std::function<void()> _onCompleteCallback);
    // Stops a motion under way where the target is; its completion call is dropped.
    void StopMove();
    bool isMoving() const { return isMoving_; }
    void SetTargetDestination(engine::Transform* _target);

    // Authoring operations, used while levels are made.
    void InstantiateTargetDestination();
    void AddLineRenderer();
    void AddBaseGround();
    void InstantiateCameraZoomTarget();
    void InstantiateBossPoint();
    void HideBossTargets();
    void MoveDebug();
    void MoveLineRendererEnd();
    void Reset();

    void Awake() override;
    void Start() override;

    // Where a moving target's base sits under it and how it is scaled.
    static constexpr float kBaseTop = -0.432f;
    static constexpr engine::Vector3 kBaseScale{0.565f, 0.5991563f, 1};

    // A landing judged on the boss's target hurts the boss; `_section` is the zone counted from
    // the left.
    void BossHitEffect(int _section);

private:
    void AnimateHit(int i);
    bool isMoving_ = false;
    // Kept here so that the motion's tween captures only `this` and starts no allocation.
    std::function<void()> moveComplete_;
};

}  // namespace Reachling
