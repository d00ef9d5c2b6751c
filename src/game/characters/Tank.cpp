/*
 * Keeps the base of the body on two bones of the skeleton while the figure turns over. OnDrop
 * starts the turning animation and sets followBone, and OnUpdate then copies the bones' positions
 * to the renderer's tail and body each time it runs. OnGroundHit and OnReset clear the flag. A
 * missed target also causes one placement, through the subscription that Start adds and OnDestroy
 * takes away.
 */
#include "game/characters/Tank.h"

#include "engine/anim/BoneFollower.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterParts.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/CharacterBehaviours.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/SkeletonPlay.h"

namespace Reachling {

namespace {

// The bone followers are posed after the skeletons, later in the frame than the character's
// own update: the tank asks them to catch up before it reads them.
engine::Transform* TankCaughtUp(engine::Transform* follower) {
    if (follower) {
        // A transform with no follower on it is returned with the position it already has.
        if (auto* onBone = follower->gameObject().GetComponent<engine::BoneFollower>()) {
            onBone->Follow();
        }
    }
    return follower;
}

}  // namespace

void Tank::Wire(const Look& look, const CharacterBinding& binding) {
    const CharacterParts& parts = binding.parts;
    skeleton = parts.Skeleton("values.skeleton", look.skeleton);
    idle1 = look.idle1;
    idle2 = look.idle2;
    rotateToNormal = look.rotateToNormal;
    dropAnimationTimeScale = look.dropAnimationTimeScale;
    resetAnimationTimeScale = look.resetAnimationTimeScale;
    edgeJoint = parts.Object("values.edgeJoint", look.edgeJoint);
    tailFollowBone = parts.Transform("values.tailFollowBone", look.tailFollowBone);
    bodyFollowBone = parts.Transform("values.bodyFollowBone", look.bodyFollowBone);
}

void Tank::Start() {
    if (snakeEvents) {
        snakeEvents->OnTargetMissed.Add(this, &Tank::UpdateTailAndBodyPosition);
    }
}

void Tank::OnDestroy() {
    if (SnakeEvents* events = snakeEvents.Get()) {
        events->OnTargetMissed.Remove(this, &Tank::UpdateTailAndBodyPosition);
    }
}

void Tank::SetTimeScale(float scale) {
    if (skeleton && skeleton->hasSkeleton()) {
        skeleton->state().timeScale = scale;
    }
}

void Tank::UpdateTailAndBodyPosition() {
    if (!snakeRenderer) {
        return;
    }
    SnakeRenderer& renderer = *snakeRenderer;
    // Each half stands alone: a missing tail bone leaves the tail where it is, and the body is
    // still placed.
    if (engine::Transform* bone = TankCaughtUp(tailFollowBone.Get()); bone && renderer.tail) {
        renderer.tail->SetPosition(bone->position());
    }
    if (engine::Transform* bone = TankCaughtUp(bodyFollowBone.Get()); bone && renderer.body) {
        renderer.body->SetPosition(bone->position());
    }
}

void Tank::OnExtend() {
    if (edgeJoint) {
        edgeJoint->SetActive(true);
    }
}

void Tank::OnDrop() {
    followBone = true;
    // The scale belongs to the whole animation state, so the queued idle1 runs at this speed too
    // until the ground hit or a reset changes it.
    SetTimeScale(dropAnimationTimeScale);
    if (skeleton && skeleton->hasSkeleton()) {
        skeleton->state().SetAnimation(0, rotateToNormal, false);
        // Queued behind the turn, which does not loop, so idle1 takes over by itself when the turn
        // has played out.
        skeleton->state().AddAnimation(0, idle1, true, 0);
    }
}

void Tank::OnUpdate() {
    if (followBone) {
        UpdateTailAndBodyPosition();
    }
}

void Tank::OnGroundHit() {
    followBone = false;
    SetTimeScale(resetAnimationTimeScale);
    if (skeleton) {
        skeleton->SetAnimationName(idle1);
    }
    // With followBone cleared, OnUpdate places nothing more, so this call sets where the base
    // stays after the fall.
    UpdateTailAndBodyPosition();
}

void Tank::OnReset() {
    followBone = false;
    SetTimeScale(resetAnimationTimeScale);
    PlayOnTrack0(skeleton.Get(), idle2);
    if (edgeJoint) {
        edgeJoint->SetActive(false);
    }
}

}  // namespace Reachling
