#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/Enums.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace Reachling {

class BossMover;
class TargetSections;

// The creature at the end of a boss level. It digs itself in under its own target; every
// landing on that target wears its health down by the landing's rating, and it jumps out,
// moves to another waypoint and digs in again, less deep the weaker it is. At no health the
// next landing carries the character onto it: it dies, spits out its crystals and the world
// moves on to its next theme.
class Boss : public engine::Component {
public:
    // The animated body; it digs in and jumps out along its local y.
    engine::Ref<engine::Transform> bossTransform;
    // Crystals carried by the boss, thrown out when it dies.
    std::vector<engine::Ref<engine::Transform>> crystals;
    engine::Ref<TargetSections> target;
    // Ground corners over the boss, appended to the level's last step at set-up.
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<engine::GameObject> upperTeeth;
    engine::Ref<engine::GameObject> lowerTeeth;
    engine::Ref<engine::Transform> snakeJumpDestination;
    engine::Ref<engine::SpriteRenderer> healthBarFill;
    engine::Ref<engine::SpriteRenderer> healthBarContainer;
    // The fill's width at full health; its pivot is its left end.
    float healthBarWidth = 1;
    float maxHealth = 1;
    float currentHealth = 1;
    engine::Ref<engine::SkeletonAnimation> skeleton;
    std::string introAnimation;
    std::string idleAnimation;
    std::string diggingAnimation;
    std::string hitAnimation;
    std::string deathAnimation;
    std::string idleDeadAnimation;
    engine::Ref<engine::SkeletonAnimation> hitEffect;
    std::string hit1Animation;
    std::string hit2Animation;
    std::string hit3Animation;
    std::string hitHiddenAnimation;
    float yBuried = -1.7f;
    float digTime = 0.6f;
    float introTime = 0.8f;
    float jumpTime = 0.25f;
    engine::Vector3 origPos;
    engine::Ref<BossMover> mover;
    bool completedIntroduction = false;

    // Damage of a landing by its rating.
    static float Damage(HitResult _result);
    // Where the hit flash sits along the target for a zone counted from its left (0 to 4).
    static float HitEffectHeight(int _section);

    void Init();
    void Introduction();
    void TakeHit(int _section, HitResult _result);
    void Die();
    void Dig();
    void DropCrystals();
    void ReplaceTarget(TargetSections& _newTarget);
    // The boss-battle lettering, once per boss: the camera's framing and the introduction
    // both ask for it.
    void ShowBossBattleText();
    // How much of the health bar is filled, 0 to 1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float _amount);
    // How far the body is dug in below where it stood at Init.
    float Depth() const;

    void Awake() override;

private:
    void Idle();
    void DigComplete();
    void DeductHealth(HitResult _result);
    void OnMoveComplete();
    void ReadyAfterMove();
    void PlayHitEffect(int _section);
    void ShowHealthBar();
    void HideHealthBar();
    void SetHealthBarAlpha(float _alpha);
    void FadeHealthBar(float _alpha, float _delay, bool _thenHide);
    // What follows a move of the body; a plain value, so the tween's callback stays small.
    enum class BodyMoved : uint8_t { Nothing, Idle, DigComplete, ReadyAfterMove };
    void MoveBody(float _y, float _duration, float _delay, bool _relative, BodyMoved _then);
    void OnBodyMoved(BodyMoved _then);
    static void SetGameState(GameState _state);
    static void SetupMainSnakeLists(bool _onlyWhenIdle);

    float fillAmount_ = 1;
    bool firstDigDone_ = false;
    bool shownBattleText_ = false;
};

}  // namespace Reachling
