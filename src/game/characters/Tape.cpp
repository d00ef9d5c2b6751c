/*
 * Opens the case when the tape extends and closes it on a target hit or a retraction, each
 * animation playing once without looping. A drop turns the moving body to -90 degrees and slides
 * the skeleton to x 0, keeping its original height. A completed forward step sets the skeleton to
 * a fixed offset, and a reset undoes both the turn and the shift.
 */
#include "game/characters/Tape.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/character/CharacterParts.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/CharacterBehaviours.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/SkeletonPlay.h"

namespace Reachling {

void Tape::Wire(const Look& look, const CharacterBinding& binding) {
    const CharacterParts& parts = binding.parts;
    on = look.on;
    off = look.off;
    skeleton = parts.Skeleton("values.skeleton", look.skeleton);
}

void Tape::OnCreated() {
    Snake::OnCreated();
    if (skeleton) {
        // Taken once, before a drop or a step shifts the skeleton; OnReset relies on it to restore
        // the authored place.
        originalLocalPos = skeleton->transform().localPosition();
    }
}

void Tape::Start() {
    if (snakeEvents) {
        snakeEvents->OnTargetHit.Add(this, &Tape::Off);
    }
}

void Tape::OnDestroy() {
    if (SnakeEvents* events = snakeEvents.Get()) {
        events->OnTargetHit.Remove(this, &Tape::Off);
    }
}

void Tape::OnExtend() {
    PlayOnTrack0(skeleton.Get(), on, false);
}

void Tape::Off() {
    PlayOnTrack0(skeleton.Get(), off, false);
}

void Tape::OnRetractStart() {
    Off();
}

void Tape::OnDrop() {
    if (snakeRenderer && snakeRenderer->movingBody) {
        dropTweens_.Keep(engine::TweenRotation(*snakeRenderer->movingBody, {0, 0, -90}, 0.2f));
    }
    if (skeleton) {
        dropTweens_.Keep(
            engine::TweenLocalPosition(skeleton->transform(), {0, originalLocalPos.y, 0}, 0.2f));
    }
}

void Tape::OnMoveForwardStepComplete() {
    if (skeleton) {
        skeleton->transform().SetLocalPosition({0.13f, originalLocalPos.y, 0});
    }
}

void Tape::OnReset() {
    // The tweens must end before the values below are written, or one still running could
    // overwrite them.
    dropTweens_.End();
    if (snakeRenderer && snakeRenderer->movingBody) {
        snakeRenderer->movingBody->SetRotation(engine::Quaternion::Identity());
    }
    if (skeleton) {
        skeleton->transform().SetLocalPosition(originalLocalPos);
    }
}

}  // namespace Reachling
