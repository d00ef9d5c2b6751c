/*
 * Rests the chicken's skeleton on reset, spawns a feather effect by its head on ground hits and
 * fades its line on target hits. OnTargetHit is not an override but a listener, added in OnEnable
 * and removed in OnDisable.
 */
#include "game/characters/Chicken.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/ChickenFeather.h"
#include "game/characters/DropTweens.h"
#include "game/characters/SkeletonPlay.h"

namespace Reachling {

void Chicken::OnReset() {
    PlayOnTrack0(pair.skeleton.Get(), pair.idle);
}

void Chicken::OnGroundHit() {
    SnakeRenderer* renderer = snakeRenderer.Get();
    if (!chickenFeatherPrefab || !renderer || !renderer->head) {
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*chickenFeatherPrefab);
    if (!copy) {
        return;
    }
    copy->SetActive(true);
    engine::Vector3 head = renderer->head->position();
    // With the default offset of 0.5, a head at x = 2 puts the feathers at x = 2.5, at the same
    // height.
    if (auto* feather = copy->GetComponent<ChickenFeather>()) {
        feather->Show({head.x + featherEffectXOffset, head.y});
    }
    // The effect outlives a level change or the chicken itself; only its own end removes it.
    engine::Engine* owner = &engine();
    // Captures the engine and the copy but not `this`, so the call can run after the chicken is
    // gone.
    engine::Tweens()
        .DelayedCall(kFeatherLifetime, [owner, copy] { owner->Destroy(copy); })
        .SetLink(copy);
}

void Chicken::OnTargetHit() {
    if (SnakeRenderer* renderer = snakeRenderer.Get()) {
        renderer->FadeVectorLine(nullptr, 0, true);
    }
}

void Chicken::OnEnable() {
    if (SnakeEvents* events = snakeEvents.Get()) {
        events->OnTargetHit.Add(this, &Chicken::OnTargetHit);
    }
}

void Chicken::OnDisable() {
    if (SnakeEvents* events = snakeEvents.Get()) {
        events->OnTargetHit.Remove(this, &Chicken::OnTargetHit);
    }
}

}  // namespace Reachling
