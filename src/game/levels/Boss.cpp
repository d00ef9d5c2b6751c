/*
 * Runs a boss fight as a chain of timed steps. Init records the standing height and resets the
 * fight; Introduction leads through Dig and DigComplete to the Play state. TakeHit lowers the
 * health, and if the boss survives and has somewhere to go it pauses the game, jumps out, moves
 * and sinks again before ReadyAfterMove resumes play. MoveBody ties the chain together: each body
 * move names the step that follows it. Die is a separate call, which DeductHealth does not make at
 * zero health.
 */
#include "game/levels/Boss.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeMotor.h"
#include "game/core/GameStateManager.h"
#include "game/levels/BossMover.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelManager.h"
#include "game/progress/GameplayUI.h"
#include "game/services/SoundManager.h"
#include "game/targets/TargetSections.h"

namespace Reachling {

using engine::Tweens;
using engine::Vector3;

namespace {

constexpr float kBossFadeTime = 0.3f;
constexpr float kBossBarShownFor = 1.0f;
constexpr float kBossCrystalSpacing = 0.7f;
constexpr const char* kBossCrystalLayer = "Target";

// Does nothing without a loaded skeleton. An empty loop name queues nothing after the single play.
void PlayOnceThenLoop(engine::SkeletonAnimation* skeleton, const std::string& once,
                      const std::string& loop) {
    if (!skeleton || !skeleton->hasSkeleton()) {
        return;
    }
    skeleton->state().SetAnimation(0, once, false);
    if (!loop.empty()) {
        skeleton->state().AddAnimation(0, loop, true, 0);
    }
}

}  // namespace

// In the same units as maxHealth: with a maxHealth of 1, two Perfect hits bring the boss to 0.
// Fail costs nothing.
float Boss::Damage(HitResult _result) {
    switch (_result) {
        case HitResult::Good:
            return 0.2f;
        case HitResult::Great:
            return 0.3f;
        case HitResult::Perfect:
            return 0.5f;
        case HitResult::Fail:
            break;
    }
    return 0;
}

// Heights mirror around section 2, which falls under the default with 0, as does a section outside
// 0 to 4.
float Boss::HitEffectHeight(int _section) {
    switch (_section) {
        case 0:
            return -1.216f;
        case 1:
            return -0.723f;
        case 3:
            return 0.723f;
        case 4:
            return 1.216f;
        default:
            return 0;
    }
}

void Boss::Awake() {
    if (!mover) {
        mover = GetComponent<BossMover>();
    }
}

void Boss::Init() {
    if (bossTransform) {
        // Taken as the unburied height, so Init has to run while the body stands above ground;
        // Depth and the later absolute moves measure from it.
        origPos = bossTransform->localPosition();
    }
    currentHealth = maxHealth;
    SetFillAmount(1);
    Idle();
    completedIntroduction = false;
    // Cleared so that the next dig runs the introduction's ending again and not the short path of
    // DigComplete.
    firstDigDone_ = false;
    shownBattleText_ = false;
    SetHealthBarAlpha(0);
    if (engine::SkeletonAnimation* flash = hitEffect.Get(); flash && flash->hasSkeleton()) {
        flash->state().SetAnimation(0, hitHiddenAnimation, true);
    }
}

void Boss::Idle() {
    if (engine::SkeletonAnimation* body = skeleton.Get(); body && body->hasSkeleton()) {
        body->state().SetAnimation(0, idleAnimation, true);
    }
}

void Boss::ShowBossBattleText() {
    // Shows at most once per Init, so after an earlier call Introduction skips the text.
    if (shownBattleText_) {
        return;
    }
    shownBattleText_ = true;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("boss_battle_text");
    }
    if (UI::GameplayUI* gameplay = UI::GameplayUI::Instance()) {
        gameplay->ShowBossBattleText();
    }
}

void Boss::Introduction() {
    ShowBossBattleText();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayBossBattleStart();
    }
    LevelManager* levels = LevelManager::Instance();
    if (CameraController* camera = levels ? levels->camController.Get() : nullptr) {
        camera->BossFocus();
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("boss_intro", {{"health", currentHealth}});
    }
    Tweens()
        .DelayedCall(
            0.3f, [this] { Dig(); }, true)
        .SetLink(this);
}

void Boss::Dig() {
    PlayOnceThenLoop(skeleton.Get(), introAnimation, diggingAnimation);
    // yBuried is an offset here: from a height of 1, a yBuried of -2 ends at -1, where Depth reads
    // 2. The introTime delay holds the body still first, while the intro animation plays.
    MoveBody(yBuried, digTime, introTime, true, BodyMoved::DigComplete);
}

void Boss::MoveBody(float _y, float _duration, float _delay, bool _relative, BodyMoved _then) {
    engine::Transform* body = bossTransform.Get();
    // With no body to move the next step runs at once, so the chain goes on and still reaches the
    // Play state.
    if (!body) {
        OnBodyMoved(_then);
        return;
    }
    engine::TweenHandle move = engine::TweenLocalPositionY(*body, _y, _duration)
                                   .SetRelative(_relative)
                                   .SetDelay(_delay)
                                   .SetLink(this);
    if (_then != BodyMoved::Nothing) {
        move.OnComplete([this, _then] { OnBodyMoved(_then); });
    }
}

void Boss::OnBodyMoved(BodyMoved _then) {
    switch (_then) {
        case BodyMoved::Nothing:
            break;
        case BodyMoved::Idle:
            Idle();
            break;
        case BodyMoved::DigComplete:
            DigComplete();
            break;
        case BodyMoved::ReadyAfterMove:
            ReadyAfterMove();
            break;
    }
}

float Boss::Depth() const {
    const engine::Transform* body = bossTransform.Get();
    return body ? origPos.y - body->localPosition().y : 0;
}

void Boss::DigComplete() {
    Idle();
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("boss_dug_in", {{"depth", Depth()}});
    }
    // A dig after the first goes straight back to play; the bar, camera and waiting below belong
    // to the introduction only.
    if (firstDigDone_) {
        SetGameState(GameState::Play);
        return;
    }
    firstDigDone_ = true;
    ShowHealthBar();
    completedIntroduction = true;
    // Set up now that the boss is in place, and again when play starts 1.5 seconds later (0.5
    // until the camera lets go, then 1.0).
    SetupMainSnakeLists(false);
    Tweens()
        .DelayedCall(
            0.5f,
            [this] {
                LevelManager* levels = LevelManager::Instance();
                if (CameraController* camera = levels ? levels->camController.Get() : nullptr) {
                    camera->BossFocusComplete();
                }
                Tweens()
                    .DelayedCall(
                        1.0f,
                        [] {
                            SetGameState(GameState::Play);
                            SetupMainSnakeLists(false);
                            if (engine::Trace::IsOpen()) {
                                engine::Trace::Record("boss_ready", {{"after", "introduction"}});
                            }
                        },
                        true)
                    .SetLink(this);
            },
            true)
        .SetLink(this);
}

void Boss::TakeHit(int _section, HitResult _result) {
    PlayHitEffect(_section);
    DeductHealth(_result);
}

void Boss::DeductHealth(HitResult _result) {
    float d = Damage(_result);
    if (currentHealth > 0) {
        currentHealth -= d;
    }
    // Has to precede the fill tween at the end: ShowHealthBar kills the tweens of the fill, and
    // would stop that one too.
    ShowHealthBar();
    bool moves = false;
    if (currentHealth <= 0) {
        currentHealth = 0;
        if (engine::SkeletonAnimation* body = skeleton.Get(); body && body->hasSkeleton()) {
            // No idle is queued, so the boss does not return to it by itself after the last hit.
            body->state().SetAnimation(0, hitAnimation, false);
        }
    } else {
        PlayOnceThenLoop(skeleton.Get(), hitAnimation, idleAnimation);
        // With one target point or none there is nowhere to move to, so play goes on without a
        // pause.
        moves = mover && mover->targetPoints.size() > 1;
        if (moves) {
            // Stays paused until ReadyAfterMove, reached through Move's callback and the sinking
            // that follows.
            SetGameState(GameState::Paused);
            Tweens()
                .DelayedCall(
                    0.3f,
                    [this] {
                        MoveBody(origPos.y, jumpTime, 0.2f, false, BodyMoved::Idle);
                        if (BossMover* m = mover.Get()) {
                            m->Move(0.5f, [this] { OnMoveComplete(); });
                        }
                    },
                    true)
                .SetLink(this);
        }
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("boss_hit", {{"rating", ToString(_result)},
                                           {"damage", d},
                                           {"health", currentHealth},
                                           {"moves", moves}});
    }
    float ratio = maxHealth > 0 ? currentHealth / maxHealth : 0;
    if (engine::SpriteRenderer* fill = healthBarFill.Get()) {
        // Starts from the amount shown now, so a second hit during the slide carries on from there
        // without a jump.
        Tweens().To(
            fill, [this] { return fillAmount_; }, [this](float v) { SetFillAmount(v); }, ratio,
            0.2f);
    }
}

// The boss sinks less the more it is hurt: with yBuried -2 and half its health left it ends 1
// below origPos.y, at full health 2 below.
void Boss::OnMoveComplete() {
    float ratio = maxHealth > 0 ? currentHealth / maxHealth : 0;
    // From the height it stood at, whether or not the jump out has quite finished.
    if (engine::Transform* body = bossTransform.Get()) {
        Tweens().KillTweensOf(body);
    }
    MoveBody(origPos.y + yBuried * ratio, 0.3f, 0, false, BodyMoved::ReadyAfterMove);
}

void Boss::ReadyAfterMove() {
    SetGameState(GameState::Play);
    SetupMainSnakeLists(true);
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("boss_ready", {{"after", "move"}, {"depth", Depth()}});
    }
}

void Boss::PlayHitEffect(int _section) {
    engine::SkeletonAnimation* flash = hitEffect.Get();
    if (!flash) {
        return;
    }
    // Draws other than 2 and 3 play hit1Animation, so it gets the largest share.
    int r = engine().random().Range(0, 4);
    const std::string& animation =
        r == 3 ? hit3Animation : (r == 2 ? hit2Animation : hit1Animation);
    Vector3 at = flash->transform().localPosition();
    flash->transform().SetLocalPosition({at.x, HitEffectHeight(_section), at.z});
    PlayOnceThenLoop(flash, animation, hitHiddenAnimation);
}

// Shows the amount by stretching the fill in x: with healthBarWidth 4 and an amount of 0.25 the
// scale becomes 1. The amount is kept even without a renderer, since the hit tween reads it back.
void Boss::SetFillAmount(float _amount) {
    fillAmount_ = std::clamp(_amount, 0.0f, 1.0f);
    if (engine::SpriteRenderer* fill = healthBarFill.Get()) {
        Vector3 scale = fill->transform().localScale();
        fill->transform().SetLocalScale({healthBarWidth * fillAmount_, scale.y, scale.z});
    }
}

void Boss::SetHealthBarAlpha(float _alpha) {
    for (engine::SpriteRenderer* part : {healthBarFill.Get(), healthBarContainer.Get()}) {
        if (part) {
            Tweens().KillTweensOf(part);
            part->SetAlpha(_alpha);
        }
    }
}

void Boss::FadeHealthBar(float _alpha, float _delay, bool _thenHide) {
    for (engine::SpriteRenderer* part : {healthBarFill.Get(), healthBarContainer.Get()}) {
        if (!part) {
            continue;
        }
        engine::Ref<engine::SpriteRenderer> ref = part;
        engine::TweenHandle fade =
            Tweens()
                .To(
                    part, [ref] { return ref->alpha(); }, [ref](float a) { ref->SetAlpha(a); },
                    _alpha, kBossFadeTime)
                .SetDelay(_delay)
                .SetLink(this);
        // Only one part carries the callback, so HideHealthBar runs once per fade and not once for
        // each part.
        if (_thenHide && part == healthBarContainer.Get()) {
            fade.OnComplete([this] { HideHealthBar(); });
        }
    }
}

void Boss::ShowHealthBar() {
    // A new flash starts over: the fill's own tween (its amount) is not an alpha fade.
    for (engine::SpriteRenderer* part : {healthBarFill.Get(), healthBarContainer.Get()}) {
        if (part) {
            Tweens().KillTweensOf(part);
        }
    }
    SetFillAmount(fillAmount_);
    FadeHealthBar(1, 0, true);
}

// The delay starts when the fade-in ends, so one showing lasts 0.3 + 1.0 + 0.3 = 1.6 seconds
// unless ShowHealthBar starts it over.
void Boss::HideHealthBar() {
    FadeHealthBar(0, kBossBarShownFor, false);
}

void Boss::Die() {
    PlayOnceThenLoop(skeleton.Get(), deathAnimation, idleDeadAnimation);
    if (engine::Transform* body = bossTransform.Get()) {
        // An unfinished sink would pull against the rise started next.
        Tweens().KillTweensOf(body);
    }
    MoveBody(origPos.y, jumpTime, 0, false, BodyMoved::Nothing);
    Tweens()
        .DelayedCall(
            0.5f, [this] { DropCrystals(); }, true)
        .SetLink(this);
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("boss_died", {{"crystals", crystals.size()}});
    }
    // Counted at once, before the crystals drop half a second later.
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->IncrementWorldIndex();
    }
}

void Boss::DropCrystals() {
    if (engine::GameObject* teeth = upperTeeth.Get()) {
        teeth->SetActive(false);
    }
    if (lowerTeeth) {
        engine::Ref<engine::GameObject> teeth = lowerTeeth;
        Tweens()
            .DelayedCall(
                0.2f,
                [teeth] {
                    if (engine::GameObject* t = teeth.Get()) {
                        t->SetActive(false);
                    }
                },
                true)
            .SetLink(this);
    }
    engine::Transform* destination = snakeJumpDestination.Get();
    // Without a destination the teeth still go, but the crystals stay where they are.
    if (!destination) {
        return;
    }
    float spread = 0;
    for (const engine::Ref<engine::Transform>& crystal : crystals) {
        engine::Transform* c = crystal.Get();
        if (!c) {
            continue;
        }
        // Out of the ground they lie on, they are drawn in front of it.
        if (auto* renderer = c->gameObject().GetComponent<engine::Renderer>()) {
            renderer->SetSortingLayerName(kBossCrystalLayer);
        }
        // They land in a row, each a little further out than the one before.
        spread += kBossCrystalSpacing;
        // The spread is now 0.7 for the first crystal, 1.4 for the second and so on; a missing
        // crystal was skipped above and leaves no gap. The callback copies the value, so each
        // keeps its own.
        engine::Ref<engine::Transform> ref = c;
        engine::TweenJump(*c, destination->position(), 1, 1, 0.3f)
            .SetLink(this)
            .OnComplete([ref, spread] {
                if (engine::Transform* t = ref.Get()) {
                    engine::TweenLocalPositionX(*t, t->localPosition().x + spread, 0.2f)
                        .SetEase(engine::Ease::Linear);
                }
            });
    }
    engine::Log::Info("moved crystals", this);
}

void Boss::ReplaceTarget(TargetSections& _newTarget) {
    TargetSections* old = target.Get();
    // Replacing a target by itself has to stop here, or it would be destroyed below.
    if (old == &_newTarget) {
        return;
    }
    if (old) {
        // The new target takes the old one's parent, place and rotation, but not its scale, and
        // this has to happen before the old one is destroyed. With no old target it stays where it
        // is.
        engine::Transform& from = old->transform();
        _newTarget.transform().SetParent(from.parent(), false);
        _newTarget.transform().SetLocalPosition(from.localPosition());
        _newTarget.transform().SetLocalRotation(from.localRotation());
        engine().Destroy(&old->gameObject());
    }
    target = &_newTarget;
}

void Boss::SetGameState(GameState _state) {
    if (GameStateManager* state = GameStateManager::Instance()) {
        state->SetGameState(_state);
    }
}

// With _onlyWhenIdle false the lists are set up even in mid-throw, as around the introduction;
// ReadyAfterMove passes true.
void Boss::SetupMainSnakeLists(bool _onlyWhenIdle) {
    LevelManager* levels = LevelManager::Instance();
    Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
    SnakeMotor* motor = snake ? snake->snakeMotor.Get() : nullptr;
    if (!motor) {
        return;
    }
    // Mid-throw or mid-retraction the lists are in use; the retraction's end rebuilds the body
    // from the moved corners itself.
    SnakeController* controller = snake->snakeController.Get();
    bool busy = motor->isGoingBack || motor->isExtending || (controller && controller->released);
    if (_onlyWhenIdle && busy) {
        return;
    }
    motor->SetupLists();
}

}  // namespace Reachling
