/*
 * Adds an animated skeleton to the basic character and, during a fall, ties the ends of the drawn
 * body to two points that follow that skeleton. OnDrop turns the following on, OnUpdate repeats it
 * each frame before the line is drawn, and a hit or a miss turns it off. Wire has to supply the
 * parts first; a follow point that was not found leaves its body part alone.
 */
#include "game/character/Prisoner.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/character/CharacterParts.h"
#include "game/character/SkeletonPlay.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeRenderer.h"

namespace Reachling {

void Prisoner::Wire(const Look& look, const CharacterParts& parts) {
    idle = look.idle;
    extending = look.extending;
    skeleton = parts.Skeleton("behaviour.skeleton", look.skeleton);
    armPivot = parts.Transform("behaviour.armPivot", look.armPivot);
    rotation = look.rotation;
    startFollow = parts.Transform("behaviour.startFollow", look.startFollow);
    midFollow = parts.Transform("behaviour.midFollow", look.midFollow);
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

// Places the parts once more after switching off, so they rest at the skeleton's pose at the
// moment of judging and not at that of the last frame.
void Prisoner::StopFollowingPoints() {
    followPoints = false;
    PlaceTailAndBody();
}

void Prisoner::OnExtend() {
    PlayOnTrack0(skeleton.Get(), extending);
}

void Prisoner::OnDrop() {
    PlayOnTrack0(skeleton.Get(), idle);
    if (armPivot) {
        dropTweens_.Add(
            engine::TweenRotation(*armPivot, {0, 0, rotation}, 0.1f).SetEase(engine::Ease::Linear));
    }
    followPoints = true;
}

void Prisoner::OnReset() {
    // Ended before the arm is set upright, or the turn begun in OnDrop could rotate it again.
    dropTweens_.KillAll();
    followPoints = false;
    if (armPivot) {
        armPivot->SetRotation(engine::Quaternion::Identity());
    }
}

}  // namespace Reachling
