/*
 * Judges landings on a target's five zones, answers them with flashes and glow animations, and
 * carries out the moving, special and boss variants. Hit() asks the zones, sets `result` and
 * passes the deciding zone on to AnimateHit() and BossHitEffect(), both of which rely on that
 * value or index being settled first. Reset() sets the resting look that AnimateHit() and Hide()
 * depart from, while StartHidden() and ShowTarget() form a pair around the sprites' alpha and
 * `isHidden`. Move(), MoveDebug() and StopMove() share `isMoving_`, so a second motion cannot
 * start over a running one.
 */
#include "game/targets/TargetSections.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/Boss.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPoints.h"
#include "game/progress/PlayerPreferences.h"
#include "game/targets/MovingTargetBase.h"
#include "game/targets/TargetHitChecker.h"

namespace Reachling {

using engine::Transform;
using engine::Vector3;

namespace {

// Replaces what track 0 is playing. A null glow, or one whose skeleton is not there yet, is
// skipped, so callers can pass optional references unguarded.
void Play(engine::SkeletonAnimation* glow, const std::string& name, bool loop) {
    if (glow && glow->hasSkeleton()) {
        glow->state().SetAnimation(0, name, loop);
    }
}

// Appends to the same track 0 that Play() sets, so it has to come after Play(): the queued idle
// then follows the hit animation.
void Queue(engine::SkeletonAnimation* glow, const std::string& name, bool loop) {
    if (glow && glow->hasSkeleton()) {
        glow->state().AddAnimation(0, name, loop, 0);
    }
}

// Changes the settings alone; starting or stopping the emission stays with the caller.
void SetParticles(engine::ParticleSystem* particles, float simulationSpeed, float rate) {
    if (particles) {
        particles->settings.simulationSpeed = simulationSpeed;
        particles->settings.rateOverTime = rate;
    }
}

// Animates the alpha and leaves red, green and blue as they are. The sprite is also the tween's
// target, which lets Hide() find and end the tween by that sprite.
engine::TweenHandle FadeTargetSprite(engine::SpriteRenderer& sprite, float alpha, float duration) {
    return engine::Tweens().To(
        &sprite, [&sprite] { return sprite.color.a; }, [&sprite](float a) { sprite.color.a = a; },
        alpha, duration);
}

// Switches the whole object, so whatever hangs under it disappears and returns with it.
void SetActive(engine::Component* component, bool active) {
    if (component) {
        component->gameObject().SetActive(active);
    }
}

}  // namespace

void TargetSections::Awake() {
    Init();
    // A line already on the object is taken over as it stands; one that has to be added gets its
    // width, layer and points from AddLineRenderer().
    if (moving && !movingTargetLR) {
        movingTargetLR = GetComponent<engine::LineRenderer>();
        if (!movingTargetLR) {
            AddLineRenderer();
        }
    }
    // Translates the further targets into positions in the level's list. The result follows the
    // order of `targets`: if the first is the target point of entry 4 and the second of entry 2,
    // `indexes` becomes {4, 2}. A target that matches no entry adds nothing.
    if (specialTarget && !targets.empty()) {
        if (LevelPoints* level = GetComponentInParent<LevelPoints>()) {
            for (const auto& further : targets) {
                for (size_t i = 0; i < level->levels.size(); ++i) {
                    // Matches by identity of the transform, so two targets at the same place are
                    // still told apart.
                    if (further && level->levels[i].targetPoint == &further->transform()) {
                        indexes.push_back(static_cast<int>(i));
                    }
                }
            }
        }
    }
}

// Finds the two main glows by object name, and does so just when neither has been assigned. The
// names must stay the same as those BuildTarget() gives the objects.
void TargetSections::Start() {
    if (greatGlow || perfectGlow) {
        return;
    }
    std::vector<engine::SkeletonAnimation*> found;
    gameObject().GetComponentsInChildren(found, true);
    for (engine::SkeletonAnimation* skeleton : found) {
        if (skeleton->name() == "Great Glow") {
            greatGlow = skeleton;
        } else if (skeleton->name() == "Perfect Glow") {
            perfectGlow = skeleton;
        }
    }
}

// Counts every zone touched but rates the landing by the last one. A body across the left great
// and the perfect zone raises `greatHit` and `perfectHit` by one each and returns Perfect; one
// across the perfect and the right great zone returns Great. With no zone touched the result is
// Fail and the counts stay as they were.
HitResult TargetSections::Hit() {
    result = HitResult::Fail;
    // Carries two numberings side by side: the place in the list runs left to right, `spriteIndex`
    // follows the order of `sprites`. The right good zone, for example, is section 4 but sprite 1.
    struct Zone {
        TargetHitChecker* checker;
        HitResult rating;
        int spriteIndex;
    };
    // Left to right; the last zone touched decides. A zone's place in this list is also its
    // section, counted from the left, for the boss.
    const Zone zones[] = {{goodLeft.Get(), HitResult::Good, 0},
                          {greatLeft.Get(), HitResult::Great, 2},
                          {perfect.Get(), HitResult::Perfect, 4},
                          {greatRight.Get(), HitResult::Great, 3},
                          {goodRight.Get(), HitResult::Good, 1}};
    // Stays -1 when nothing was touched, and then neither the glows nor the boss react.
    int deciding = -1;
    for (int i = 0; i < 5; ++i) {
        const Zone& zone = zones[i];
        // A missing checker counts as not touched. The loop goes on after a hit, because later
        // zones may still be touched and take over the decision.
        if (!zone.checker || !zone.checker->CheckHit()) {
            continue;
        }
        result = zone.rating;
        deciding = i;
        switch (zone.rating) {
            case HitResult::Good:
                ++goodHit;
                break;
            case HitResult::Great:
                ++greatHit;
                break;
            default:
                ++perfectHit;
                break;
        }
    }
    if (deciding >= 0) {
        // The glow and flash need the sprite order, the boss needs the place from the left, hence
        // the two different indexes.
        AnimateHit(zones[deciding].spriteIndex);
        BossHitEffect(deciding);
    }
    return result;
}

// Reads `result`, so it must run after the judging. Without a level manager or a current boss it
// leaves `defeated` unchanged.
void TargetSections::BossHitEffect(int _section) {
    if (!isBossTarget) {
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    Boss* boss = levels ? levels->currentBoss.Get() : nullptr;
    if (!boss) {
        return;
    }
    boss->TakeHit(_section, result);
    // Taken from the health after the blow, so the landing that brings it to zero or below already
    // reports the defeat.
    defeated = boss->currentHealth <= 0;
}

// `i` follows the order of `sprites` and must lie in 0 to 4, as it indexes both the sprites and
// the glows below without a check.
void TargetSections::AnimateHit(int i) {
    // Reduced motion: the glow still answers the hit, the zone does not flash.
    engine::SpriteRenderer* sprite =
        PlayerPreferences::ReducedMotion() ? nullptr : sprites[static_cast<size_t>(i)].Get();
    if (sprite) {
        // Two yoyo loops run to the flash colour and back to the colour the sprite had at the
        // start. `flashSpeed` is the length of one leg in seconds: at 0.1 the whole flash takes
        // 0.2.
        engine::Tweens()
            .To(
                sprite, [sprite] { return sprite->color; },
                [sprite](engine::Color c) { sprite->color = c; }, flashColor, flashSpeed)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    // Must keep the same order as `sprites`, since one index serves both.
    engine::SkeletonAnimation* glows[] = {goodGlow.Get(), goodGlowRight.Get(), greatGlow.Get(),
                                          greatGlowRight.Get(), perfectGlow.Get()};
    engine::SkeletonAnimation* played = glows[i];
    // Good and great zones share the great animations. The idle loops for the great ones (2 and 3)
    // and runs once for the good ones (0 and 1), whose glows are hidden in the resting look.
    if (i < 4) {
        Play(played, greatHitAnimation, false);
        Queue(played, greatIdleAnimation, i >= 2);
    } else {
        Play(played, perfectHitAnimation, false);
        Queue(played, perfectIdleAnimation, true);
        // A perfect landing sets off a burst: the sparkle runs at five times its speed, and the
        // particles go from the slow resting values of Reset() to speed 1 and rate 3.
        if (perfectParticleSkeleton) {
            perfectParticleSkeleton->timeScale = 5;
        }
        SetParticles(perfectParticles.Get(), 1, 3);
        SetParticles(perfectParticles2.Get(), 1, 3);
        // Half a second later the sparkle returns to normal speed. The lambda holds a bare `this`,
        // so the link ties the call to this component's life.
        engine::Tweens()
            .DelayedCall(
                0.5f,
                [this] {
                    if (perfectParticleSkeleton) {
                        perfectParticleSkeleton->timeScale = 1;
                    }
                },
                true)
            .SetLink(this);
        // The particles are stopped 0.3 seconds after the sparkle has slowed down; Reset() is what
        // starts them again.
        engine::Tweens()
            .DelayedCall(
                0.8f,
                [this] {
                    for (engine::ParticleSystem* particles :
                         {perfectParticles.Get(), perfectParticles2.Get()}) {
                        if (particles) {
                            particles->Stop();
                        }
                    }
                },
                true)
            .SetLink(this);
    }
    // Leaves the glow of the deciding zone as the one still showing. The comparison with `played`
    // keeps the loop from overwriting the animation just started.
    for (const auto& ref : skeletons) {
        engine::SkeletonAnimation* glow = ref.Get();
        if (!glow || glow == played) {
            continue;
        }
        Play(glow, hideAnimation, false);
        // The sparkle and particles belong to the perfect glow, so they go out when another zone
        // decided the landing.
        if (glow == perfectGlow.Get()) {
            SetActive(perfectParticleSkeleton.Get(), false);
            SetActive(perfectParticles.Get(), false);
        }
    }
}

// Starts the counts afresh and remembers where the target stands at this moment, which is the
// place MoveDebug() returns to. Moving the target afterwards does not update that place.
void TargetSections::Init() {
    HideGhostTarget();
    originalPosition = transform().position();
    perfectHit = greatHit = goodHit = 0;
    defeated = false;
}

// Undoes StartHidden(): the glows come back at once, the zones fade in over half a second.
// Switching on the great glow also brings back the glows that BuildTarget() hangs under it.
void TargetSections::ShowTarget() {
    if (greatGlow && perfectGlow) {
        greatGlow->gameObject().SetActive(true);
        perfectGlow->gameObject().SetActive(true);
    }
    for (auto& ref : sprites) {
        if (engine::SpriteRenderer* sprite = ref.Get()) {
            FadeTargetSprite(*sprite, 1, 0.5f);
        }
    }
    isHidden = false;
}

// Sets the alpha directly, without a tween, so nothing shows even for one frame. The colours
// themselves survive for ShowTarget() to fade in.
void TargetSections::StartHidden() {
    for (auto& ref : sprites) {
        if (engine::SpriteRenderer* sprite = ref.Get()) {
            sprite->color.a = 0;
        }
    }
    SetActive(greatGlow.Get(), false);
    SetActive(perfectGlow.Get(), false);
    isHidden = true;
}

// Shifts the parts in world units while the root keeps its place, and puts them at z 0. Repeated
// calls add up: two calls with -0.2 lower the parts by 0.4.
void TargetSections::OffsetLocalSections(float offset) {
    engine::Component* moved[] = {goodLeft.Get(),   goodRight.Get(), greatLeft.Get(),
                                  greatRight.Get(), perfect.Get(),   greatGlow.Get(),
                                  perfectGlow.Get()};
    for (engine::Component* part : moved) {
        if (part) {
            Vector3 p = part->transform().position();
            part->transform().SetPosition({p.x, p.y + offset, 0});
        }
    }
}

// Lets the glows play out and fades the zones, then takes the target away after two seconds, long
// after the quarter-second fade has ended. A moving target is not taken away here.
void TargetSections::Hide() {
    Play(perfectGlow.Get(), hideAnimation, false);
    Play(goodGlow.Get(), hideAnimation, false);
    Play(goodGlowRight.Get(), hideAnimation, false);
    Play(greatGlow.Get(), hideAnimation, true);
    Play(greatGlowRight.Get(), hideAnimation, true);
    SetActive(perfectParticleSkeleton.Get(), false);
    SetActive(perfectParticles.Get(), false);
    for (auto& ref : sprites) {
        if (engine::SpriteRenderer* sprite = ref.Get()) {
            // A flash still running writes the full colour, alpha included, and would work against
            // the fade, so it is ended first.
            engine::Tweens().KillTweensOf(sprite, false);
            FadeTargetSprite(*sprite, 0, 0.25f);
        }
    }
    if (!moving) {
        Invoke("Remove", 2, [this] { Remove(); });
    }
}

void TargetSections::Remove() {
    if (keptForReuse) {
        gameObject().SetActive(false);
        return;
    }
    engine().Destroy(&gameObject());
}

// Switches off the destination's first child, its picture. The destination itself stays, because
// Move() reads its position.
void TargetSections::HideGhostTarget() {
    Transform* destination = movingTarget.targetDestination.Get();
    if (moving && destination && destination->childCount() > 0) {
        destination->GetChild(0)->gameObject().SetActive(false);
    }
}

// The values are copied before the line and the base are added. The line is reused on a further
// call, but another base is created, so call this once for a target. `moving` is left to the
// caller.
MovingTarget TargetSections::CopyMoveComponentValues(const MovingTarget& _movingTarget) {
    movingTarget = _movingTarget;
    AddLineRenderer();
    AddBaseGround();
    return movingTarget;
}

// A camera target already present wins, and then `indexes` is kept too, so the two stay a matching
// pair.
void TargetSections::CopyAdditionalCamTargetValues(const TargetSections& _target) {
    if (additionalCameraTarget) {
        return;
    }
    additionalCameraTarget = _target.additionalCameraTarget;
    indexes = _target.indexes;
}

// Makes new points at the places of the other target's points instead of sharing them. Null
// entries are skipped, and the copies are appended after points already held, with names numbered
// on from there.
void TargetSections::CopyBossTargetValues(const TargetSections& _refTarget) {
    const engine::Template* source = bossTargetPointPrefab.Resolve();
    LevelPoints* level = LevelPoints::Instance();
    for (const auto& point : _refTarget.bossTargetPoints) {
        if (!point) {
            continue;
        }
        // Without a template a bare object serves, since a point needs little more than a
        // position.
        engine::GameObject* copy = source ? engine::Instantiate(*source, point->position())
                                          : &engine().CreateObject("Boss Target Position");
        copy->transform().SetPosition(point->position());
        copy->SetName("Boss Target Position " + std::to_string(bossTargetPoints.size()));
        if (copy->transform().childCount() > 0) {
            copy->transform().GetChild(0)->gameObject().SetActive(false);
        }
        if (level) {
            // Parented last and with the world position kept, so the level's own transform does
            // not shift the point.
            copy->transform().SetParent(&level->transform(), true);
        }
        bossTargetPoints.emplace_back(&copy->transform());
    }
}

// Glides to the destination and then calls back. With no destination, or while a motion runs, the
// call has no effect and the callback is neither stored nor called.
void TargetSections::Move(std::function<void()> _onCompleteCallback) {
    Transform* destination = movingTarget.targetDestination.Get();
    if (!destination || isMoving_) {
        return;
    }
    Vector3 here = transform().position();
    Vector3 there = destination->position();
    // A destination straight above or below sits a little higher, clear of the guide line.
    Vector3 end{there.x, there.x == here.x ? there.y + 0.18f : there.y, 0};
    // Set before the tween's delay begins, so waiting to start already counts as moving.
    isMoving_ = true;
    moveComplete_ = std::move(_onCompleteCallback);
    // Speed-based means that the third value is units per second: 6 units at speed 3 take 2
    // seconds, plus the delay.
    engine::TweenPosition(transform(), end, movingTarget.speed)
        .SetSpeedBased()
        .SetDelay(movingTarget.delay)
        .SetEase(movingTarget.ease)
        .OnUpdate([this] { MoveLineRendererEnd(); })
        .OnComplete([this] {
            isMoving_ = false;
            if (moveComplete_) {
                // The callback is moved out and the member cleared before the call, so that a
                // callback which starts the next Move() can store its own without losing it.
                std::function<void()> done = std::move(moveComplete_);
                moveComplete_ = nullptr;
                done();
            }
        });
}

// Ending the tween without completing it skips its completion handler, so the flag and the
// callback have to be cleared by hand.
void TargetSections::StopMove() {
    if (!isMoving_) {
        return;
    }
    engine::Tweens().KillTweensOf(&transform(), false);
    isMoving_ = false;
    moveComplete_ = nullptr;
}

// Null clears the destination. The picture is hidden whatever `moving` says, unlike in
// HideGhostTarget().
void TargetSections::SetTargetDestination(Transform* _target) {
    movingTarget.targetDestination = _target;
    if (_target && _target->childCount() > 0) {
        _target->GetChild(0)->gameObject().SetActive(false);
    }
}

// Creates the destination beside the target, under the same parent; as a child it would travel
// along and never be reached. An existing destination is kept.
void TargetSections::InstantiateTargetDestination() {
    if (movingTarget.targetDestination) {
        return;
    }
    const engine::Template* source = targetDestinationPrefab.Resolve();
    if (!source) {
        return;
    }
    engine::GameObject* copy =
        engine::Instantiate(*source, transform().position(), transform().parent());
    copy->SetActive(true);
    copy->SetName(gameObject().name() + " Destination");
    movingTarget.targetDestination = &copy->transform();
    AddLineRenderer();
    AddBaseGround();
}

// Takes the line it already knows, then one found on the object, and adds a new one last, so
// repeated calls do not pile up components.
void TargetSections::AddLineRenderer() {
    engine::LineRenderer* line = movingTargetLR.Get();
    if (!line) {
        line = GetComponent<engine::LineRenderer>();
    }
    if (!line) {
        line = &gameObject().AddComponent<engine::LineRenderer>();
    }
    movingTargetLR = line;
    line->SetWidth(0.25f);
    line->SetPositionCount(2);
    line->SetSortingLayerName("Target");
    line->sortingOrder = -1;
    Vector3 p = transform().position();
    // Both ends start half a unit below the target, giving a line of no length. Point 0 marks the
    // start, and MoveLineRendererEnd() draws point 1 along.
    line->SetPosition(0, {p.x, p.y - 0.5f, 0});
    line->SetPosition(1, {p.x, p.y - 0.5f, 0});
}

// As a child, the base travels with the target and needs no update during the motion.
void TargetSections::AddBaseGround() {
    const engine::Template* source = movingTargetBasePrefab.Resolve();
    if (!source) {
        return;
    }
    engine::GameObject* base = engine::Instantiate(*source, &transform());
    base->transform().SetLocalPosition({0, kBaseTop, 0});
    base->transform().SetLocalScale(kBaseScale);
    base->SetActive(true);
}

// Placed under the target's parent, so it keeps its place when the target moves.
void TargetSections::InstantiateCameraZoomTarget() {
    if (additionalCameraTarget) {
        return;
    }
    const engine::Template* source = additonalCameraTargetPrefab.Resolve();
    if (!source) {
        return;
    }
    engine::GameObject* copy =
        engine::Instantiate(*source, transform().position(), transform().parent());
    copy->SetActive(true);
    copy->SetName(gameObject().name() + " Addtional Camera Target");
    additionalCameraTarget = &copy->transform();
}

void TargetSections::InstantiateBossPoint() {
    const engine::Template* source = bossTargetPointPrefab.Resolve();
    if (!source) {
        return;
    }
    Vector3 p = transform().position();
    // The first point stands over the target, later ones 4 units right of the last: with the
    // target at x 10 they come at 10, 14 and 18. A last point that no longer exists starts the row
    // at the target again.
    float x = bossTargetPoints.empty() || !bossTargetPoints.back()
                  ? p.x
                  : bossTargetPoints.back()->position().x + 4;
    engine::GameObject* copy =
        engine::Instantiate(*source, {x, p.y + 1.4f, 0}, transform().parent());
    copy->SetActive(true);
    copy->SetName("Boss Target Position " + std::to_string(bossTargetPoints.size()));
    bossTargetPoints.emplace_back(&copy->transform());
}

// Hides the pictures while the points keep serving as positions.
void TargetSections::HideBossTargets() {
    for (const auto& point : bossTargetPoints) {
        if (point && point->childCount() > 0) {
            point->GetChild(0)->gameObject().SetActive(false);
        }
    }
}

// Replays the motion from the place Init() recorded, so it can be watched repeatedly. It calls
// nothing back at the end and heads for the destination's exact height.
void TargetSections::MoveDebug() {
    Transform* destination = movingTarget.targetDestination.Get();
    if (!destination) {
        engine::Log::Warning("Missing Reference: Target Destination", this);
        return;
    }
    if (isMoving_) {
        return;
    }
    transform().SetPosition(originalPosition);
    isMoving_ = true;
    engine::TweenPosition(transform(), {destination->position().x, destination->position().y, 0},
                          movingTarget.speed)
        .SetSpeedBased()
        .SetDelay(movingTarget.delay)
        .SetEase(movingTarget.ease)
        .OnUpdate([this] { MoveLineRendererEnd(); })
        .OnComplete([this] { isMoving_ = false; });
}

// Keeps the line's end the same half unit below the target as its start.
void TargetSections::MoveLineRendererEnd() {
    if (movingTargetLR) {
        Vector3 p = transform().position();
        movingTargetLR->SetPosition(1, {p.x, p.y - 0.5f, 0});
    }
}

// Restores the resting look: great and perfect glows idle, good glows hidden, sparkle and
// particles on. It needs the references, animation names and colours in place, and leaves the hit
// counts and `isHidden` alone.
void TargetSections::Reset() {
    Play(perfectGlow.Get(), perfectIdleAnimation, true);
    Play(greatGlow.Get(), greatIdleAnimation, true);
    Play(greatGlowRight.Get(), greatIdleAnimation, true);
    Play(goodGlow.Get(), hideAnimation, false);
    Play(goodGlowRight.Get(), hideAnimation, false);
    for (engine::SkeletonAnimation* glow :
         {perfectGlow.Get(), greatGlow.Get(), greatGlowRight.Get(), goodGlow.Get(),
          goodGlowRight.Get()}) {
        if (glow) {
            glow->timeScale = 0.8f;
        }
    }
    SetActive(perfectParticleSkeleton.Get(), true);
    SetActive(perfectParticles.Get(), true);
    // Same order as `sprites`. The whole colour is written, so an alpha faded to 0 returns to that
    // of the zone colour.
    const engine::Color colours[] = {goodColor, goodColor, greatColor, greatColor, perfectColor};
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (engine::SpriteRenderer* sprite = sprites[i].Get()) {
            sprite->color = colours[i];
        }
    }
    if (perfectParticleSkeleton) {
        perfectParticleSkeleton->timeScale = 1;
    }
    for (engine::ParticleSystem* particles : {perfectParticles.Get(), perfectParticles2.Get()}) {
        if (particles) {
            // Back to slow, sparse particles after a burst, then started again in case they had
            // been stopped.
            SetParticles(particles, 0.3f, 2);
            particles->Play();
        }
    }
}

}  // namespace Reachling
