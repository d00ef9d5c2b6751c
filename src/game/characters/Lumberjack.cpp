/*
 * Plays body and arm skeletons in step and, after a drop, ties the renderer's tail and body to two
 * follow points. The drop sets updateTailAndBodyPos, and each update copies the points' positions
 * while it holds; a hit or miss clears it and copies once more, a reset clears it without copying.
 * The arm swings by a tween that reset ends before turning the pivot back.
 */
#include "game/characters/Lumberjack.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/character/CharacterParts.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/CharacterBehaviours.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/SkeletonPlay.h"

namespace Reachling {

using engine::Vector3;

void Lumberjack::Wire(const Look& look, const CharacterBinding& binding) {
    const CharacterParts& parts = binding.parts;
    idle = binding.look.idle;
    extending = binding.look.extending;
    bodySkeleton = parts.Skeleton("values.bodySkeleton", look.bodySkeleton);
    armSkeleton = parts.Skeleton("values.armSkeleton", look.armSkeleton);
    armPivot = parts.Transform("values.armPivot", look.armPivot);
    tailFollow = parts.Transform("values.tailFollow", look.tailFollow);
    bodyFollow = parts.Transform("values.bodyFollow", look.bodyFollow);
    armRotation = look.armRotation;
    tailFollowDropLocPos = look.tailFollowDropLocPos;
}

void Lumberjack::OnCreated() {
    Snake::OnCreated();
    if (tailFollow) {
        // Must be read before the first drop moves tailFollow; x and y are stored, and OnReset
        // writes them back.
        tailFollowOriginalPos = tailFollow->localPosition().xy();
    }
}

void Lumberjack::Start() {
    if (snakeEvents) {
        snakeEvents->OnTargetHit.Add(this, &Lumberjack::StopUpdatingTailAndBodyPos);
        snakeEvents->OnTargetMissed.Add(this, &Lumberjack::StopUpdatingTailAndBodyPos);
    }
}

void Lumberjack::OnDestroy() {
    // Takes the same two handlers off again, so that the events can't call a destroyed object.
    if (SnakeEvents* events = snakeEvents.Get()) {
        events->OnTargetHit.Remove(this, &Lumberjack::StopUpdatingTailAndBodyPos);
        events->OnTargetMissed.Remove(this, &Lumberjack::StopUpdatingTailAndBodyPos);
    }
}

void Lumberjack::PlaceTailAndBody() {
    if (!snakeRenderer) {
        return;
    }
    SnakeRenderer& renderer = *snakeRenderer;
    if (renderer.tail && tailFollow) {
        renderer.tail->SetPosition(tailFollow->position());
    }
    if (renderer.body && bodyFollow) {
        renderer.body->SetPosition(bodyFollow->position());
    }
}

void Lumberjack::OnUpdate() {
    if (updateTailAndBodyPos) {
        PlaceTailAndBody();
    }
}

void Lumberjack::StopUpdatingTailAndBodyPos() {
    updateTailAndBodyPos = false;
    // Copies the follow points as they stand now, since they may have moved after the last update.
    PlaceTailAndBody();
}

void Lumberjack::OnExtend() {
    // Further calls in the same stretch return without restarting the animations; OnDrop clears
    // the flag.
    if (!extendingAnimation) {
        PlayOnTrack0(bodySkeleton.Get(), extending);
        PlayOnTrack0(armSkeleton.Get(), extending);
        extendingAnimation = true;
    }
}

void Lumberjack::OnDrop() {
    updateTailAndBodyPos = true;
    PlayOnTrack0(bodySkeleton.Get(), idle);
    PlayOnTrack0(armSkeleton.Get(), idle);
    extendingAnimation = false;
    if (armPivot) {
        dropTweens_.Keep(engine::TweenLocalRotation(*armPivot, {0, 0, armRotation}, 0.1f)
                             .SetEase(engine::Ease::Linear));
    }
    if (tailFollow) {
        // Jumps at once while the arm still swings for 0.1 s, so the next update already puts the
        // tail at tailFollow's new place.
        tailFollow->SetLocalPosition(Vector3(tailFollowDropLocPos));
    }
}

void Lumberjack::OnReset() {
    dropTweens_.End();
    // A reset between the release and the judging (a new level, a restart) must not leave the
    // tail and body glued to the hands.
    updateTailAndBodyPos = false;
    if (armPivot) {
        armPivot->SetRotation(engine::Quaternion::Euler(0, 0, -90));
    }
    if (tailFollow) {
        tailFollow->SetLocalPosition(Vector3(tailFollowOriginalPos));
    }
}

}  // namespace Reachling
