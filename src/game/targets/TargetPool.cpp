/*
 * Lends out built targets and takes them back, so a later request for the same template can reset
 * an old one instead of building another. Take looks for a free entry with the same source name
 * and palette, and Refresh returns it to the state that Note recorded right after it was built; if
 * none fits, Take builds and records a new one. Park ends the loan of handed-out targets, which
 * must happen before Take can lend them again. The methods share `kept_`, whose entries hold refs
 * that can go null when a target is destroyed.
 */
#include "game/targets/TargetPool.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/progress/PlayerPreferences.h"
#include "game/targets/TargetSections.h"

namespace Reachling {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Depth first, each parent before its children, starting with `at` itself.
void NotePoses(Transform& at, std::vector<engine::Ref<Transform>>& out) {
    out.emplace_back(&at);
    for (Transform* child : at.children()) {
        NotePoses(*child, out);
    }
}

// A target whose object is already being destroyed counts as gone, even while its ref still
// resolves.
bool Usable(const TargetSections* target) {
    return target && !target->gameObject().IsDestroying();
}

}  // namespace

TargetSections* TargetPool::Take(const engine::TemplateRef& source, Vector3 at, Transform* parent) {
    const bool colorBlind = PlayerPreferences::ColorBlindPalette();
    for (Kept& kept : kept_) {
        TargetSections* target = kept.target.Get();
        if (kept.handedOut || !Usable(target) || kept.source != source.name) {
            continue;
        }
        if (kept.colorBlind != colorBlind) {
            // Built in the other palette: its zones have the wrong colours and patterns.
            target->engine().Destroy(&target->gameObject());
            // The null ref makes the entry unusable, so a later erase drops it; erasing here could
            // invalidate the running loop.
            kept.target = nullptr;
            continue;
        }
        Refresh(kept, at, parent);
        kept.handedOut = true;
        return target;
    }
    std::erase_if(kept_, [](const Kept& kept) { return !Usable(kept.target.Get()); });
    const engine::Template* resolved = source.Resolve();
    GameObject* built = resolved ? engine::Instantiate(*resolved, at, parent) : nullptr;
    TargetSections* target = built ? built->GetComponent<TargetSections>() : nullptr;
    if (!target) {
        return nullptr;
    }
    target->keptForReuse = true;
    Kept& kept = kept_.emplace_back();
    kept.source = source.name;
    kept.target = target;
    kept.colorBlind = colorBlind;
    // Noted before the caller can change the target, since every later Refresh restores exactly
    // these values.
    Note(kept);
    return target;
}

void TargetPool::Note(Kept& kept) {
    std::vector<engine::Ref<Transform>> all;
    NotePoses(kept.target->transform(), all);
    for (const engine::Ref<Transform>& ref : all) {
        Transform& t = *ref;
        kept.poses.push_back({ref, t.localPosition(), t.localRotation(), t.localScale(),
                              t.gameObject().activeSelf()});
        if (auto* skeleton = t.gameObject().GetComponent<engine::SkeletonAnimation>();
            skeleton && skeleton->hasSkeleton()) {
            // A skeleton with nothing on track 0 is noted as looping.
            const engine::TrackEntry* current = skeleton->state().GetCurrent(0);
            kept.animations.push_back({skeleton, skeleton->AnimationName(),
                                       current ? current->loop : true, skeleton->timeScale,
                                       skeleton->color});
        }
    }
}

void TargetPool::Refresh(Kept& kept, Vector3 at, Transform* parent) {
    TargetSections& target = *kept.target;
    // The parent comes first and keeps local values, which the noted poses then overwrite.
    target.transform().SetParent(parent, false);
    for (const Pose& pose : kept.poses) {
        if (Transform* t = pose.transform.Get()) {
            t->SetLocalPosition(pose.position);
            t->SetLocalRotation(pose.rotation);
            t->SetLocalScale(pose.scale);
            t->gameObject().SetActive(pose.active);
        }
    }
    // After the poses, because the root's own noted local position would otherwise replace `at`.
    target.transform().SetPosition(at);

    // State of the last use is cleared before Reset and Init, so neither works on old links or
    // indexes.
    target.result = HitResult::Good;
    target.moving = false;
    target.movingTarget = {};
    target.movingTargetLR = nullptr;
    target.specialTarget = false;
    target.targets.clear();
    target.additionalCameraTarget = nullptr;
    target.indexes.clear();
    target.isBossTarget = false;
    target.bossTargetPoints.clear();
    target.isHidden = false;
    target.currentIndex = 0;

    for (const StartAnimation& start : kept.animations) {
        if (engine::SkeletonAnimation* skeleton = start.skeleton.Get()) {
            // Emptying the tracks also matters to the second loop below, which takes an empty
            // track 0 as the sign that Reset started nothing there.
            skeleton->state().ClearTracks();
            skeleton->skeleton().SetToSetupPose();
            skeleton->timeScale = start.timeScale;
            skeleton->color = start.color;
        }
    }
    for (const auto& system : {target.perfectParticles, target.perfectParticles2}) {
        if (engine::ParticleSystem* p = system.Get()) {
            p->Stop();
            p->Clear();
            p->Reseed();
        }
    }
    target.Reset();
    // Skeletons the resting look leaves alone (the sparkle) start their built animation again.
    for (const StartAnimation& start : kept.animations) {
        engine::SkeletonAnimation* skeleton = start.skeleton.Get();
        // An animation that Reset chose is kept, and a skeleton noted without an animation name
        // gets none.
        if (skeleton && !start.name.empty() && !skeleton->state().GetCurrent(0)) {
            skeleton->state().SetAnimation(0, start.name, start.loop);
        }
    }
    target.Init();
}

void TargetPool::Park() {
    engine::TweenManager& tweens = engine::Tweens();
    for (Kept& kept : kept_) {
        TargetSections* target = kept.target.Get();
        if (!kept.handedOut || !Usable(target)) {
            continue;
        }
        // A moving target is given up rather than parked: the pool forgets it without stopping or
        // destroying it, and the erase below removes its entry.
        if (target->moving) {
            kept.target = nullptr;
            continue;
        }
        // Pending calls and tweens end first, as one that fired later could alter a target already
        // parked or lent again.
        target->CancelInvoke();
        for (const auto& sprite : target->sprites) {
            tweens.KillTweensOf(sprite.Get());
        }
        tweens.KillTweensOf(&target->transform());
        tweens.KillTweensLinkedTo(target);
        target->gameObject().SetActive(false);
        // Detached so that the parked target doesn't depend on its old parent; Refresh attaches it
        // to the next one.
        target->transform().SetParent(nullptr, false);
        kept.handedOut = false;
    }
    std::erase_if(kept_, [](const Kept& kept) { return !Usable(kept.target.Get()); });
}

}  // namespace Reachling
