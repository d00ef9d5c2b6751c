/*
 * Swings an arm pivot on a drop and keeps the renderer's tail and body on startFollow and
 * midFollow from then until a hit, a miss or a reset. OnUpdate does the copying while followPoints
 * is set; the hit and miss handler clears the flag and copies one last time. Animation names and
 * part references come from the binding and look passed to Wire.
 */
#include "game/characters/Prisoner.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/character/CharacterParts.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/CharacterBehaviours.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/SkeletonPlay.h"

namespace Reachling {

void Prisoner::Wire(const Look& look, const CharacterBinding& binding) {
    const CharacterParts& parts = binding.parts;
    idle = binding.look.idle;
    extending = binding.look.extending;
    skeleton = parts.Skeleton("values.skeleton", look.skeleton);
    armPivot = parts.Transform("values.armPivot", look.armPivot);
    rotation = look.rotation;
    startFollow = parts.Transform("values.startFollow", look.startFollow);
    midFollow = parts.Transform("values.midFollow", look.midFollow);
}

void Prisoner::Start() {
    if (snakeEvents) {
        snakeEvents->OnTargetHit.Add(this, &Prisoner::StopFollowingPoints);
        snakeEvents->OnTargetMissed.Add(this, &Prisoner::StopFollowingPoints);
    }
}

void Prisoner::OnDestroy() {
    if (SnakeEvents* events = snakeEvents.Get()) {
        events->OnTargetHit.Remove(this, &Prisoner::StopFollowingPoints);
        events->OnTargetMissed.Remove(this, &Prisoner::StopFollowingPoints);
    }
}

void Prisoner::PlaceTailAndBody() {
    if (!snakeRenderer) {
        return;
    }
    SnakeRenderer& renderer = *snakeRenderer;
    // Each pair is tested by itself, so a missing tail or startFollow doesn't keep the body from
    // being placed.
    if (renderer.tail && startFollow) {
        renderer.tail->SetPosition(startFollow->position());
    }
    if (renderer.body && midFollow) {
        renderer.body->SetPosition(midFollow->position());
    }
}

void Prisoner::OnUpdate() {
    if (followPoints) {
        PlaceTailAndBody();
    }
}

void Prisoner::StopFollowingPoints() {
    followPoints = false;
    // A direct call, because OnUpdate no longer copies once the flag is down.
    PlaceTailAndBody();
}

void Prisoner::OnExtend() {
    PlayOnTrack0(skeleton.Get(), extending);
}

void Prisoner::OnDrop() {
    PlayOnTrack0(skeleton.Get(), idle);
    if (armPivot) {
        dropTweens_.Keep(
            engine::TweenRotation(*armPivot, {0, 0, rotation}, 0.1f).SetEase(engine::Ease::Linear));
    }
    followPoints = true;
}

void Prisoner::OnReset() {
    // Ended before the pivot is turned back; after a quick reset the swing would otherwise carry
    // on to its target rotation.
    dropTweens_.End();
    followPoints = false;
    if (armPivot) {
        armPivot->SetRotation(engine::Quaternion::Identity());
    }
}

}  // namespace Reachling
