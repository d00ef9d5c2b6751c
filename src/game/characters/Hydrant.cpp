/*
 * Tips the moving piece over on a drop and, in each update while follow is set, copies the world
 * positions of two marker transforms onto the tail and body. The drop sets follow; a hit, a miss
 * or a reset clears it. Start and OnDestroy register and remove the same handler on both events.
 */
#include "game/characters/Hydrant.h"

#include "engine/anim/SkeletonAnimation.h"

#include "game/character/SnakeEvents.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/SkeletonPlay.h"

namespace Reachling {

void Hydrant::Start() {
    if (SnakeEvents* events = snakeEvents.Get()) {
        events->OnTargetHit.Add(this, &Hydrant::StopFollow);
        events->OnTargetMissed.Add(this, &Hydrant::StopFollow);
    }
}

void Hydrant::OnDestroy() {
    // Takes off what Start added, so that the events don't call into a destroyed object.
    if (SnakeEvents* events = snakeEvents.Get()) {
        events->OnTargetHit.Remove(this, &Hydrant::StopFollow);
        events->OnTargetMissed.Remove(this, &Hydrant::StopFollow);
    }
}

void Hydrant::OnExtend() {
    PlayOnTrack0(skeleton.Get(), "Stretching");
}

void Hydrant::OnDrop() {
    follow = true;
    if (SnakeRenderer* renderer = snakeRenderer.Get()) {
        // Turns just the moving piece; the tail and body get no tween, because OnUpdate positions
        // them.
        dropTweens.Turn(renderer->movingBody.Get(), -90, 0.2f);
    }
    PlayOnTrack0(skeleton.Get(), "Idle");
}

void Hydrant::OnUpdate() {
    SnakeRenderer* renderer = snakeRenderer.Get();
    if (!follow || !renderer) {
        return;
    }
    if (renderer->tail && tailFollow) {
        renderer->tail->SetPosition(tailFollow->position());
    }
    if (renderer->body && bodyFollow) {
        renderer->body->SetPosition(bodyFollow->position());
    }
}

void Hydrant::OnReset() {
    dropTweens.End();
    follow = false;
    if (SnakeRenderer* renderer = snakeRenderer.Get(); renderer && renderer->movingBody) {
        renderer->movingBody->SetRotation(engine::Quaternion::Identity());
    }
    PlayOnTrack0(skeleton.Get(), "Idle");
}

}  // namespace Reachling
