/*
 * Switches three skeletons between Stretching and Idle, and toggles the renderers of two of them
 * as the flame. The flame goes out on ground contact and comes back on reset. The jetpack's local
 * position recorded at creation gives both the height of its dropped pose and the place a reset
 * returns it to.
 */
#include "game/characters/Jetpack.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/DropTweens.h"
#include "game/characters/SkeletonPlay.h"

namespace Reachling {

void Jetpack::OnCreated() {
    Snake::OnCreated();
    // The same skeleton components held as plain renderers, which is what ShowFlame enables and
    // disables.
    exhaustMR = exhaust.Get();
    blastSpotMR = blastSpot.Get();
    if (jetpack) {
        jetpackOriginalLocalPos = jetpack->localPosition();
    }
}

void Jetpack::StretchingAnimation() {
    for (auto* skeleton : {man.Get(), exhaust.Get(), blastSpot.Get()}) {
        PlayOnTrack0(skeleton, "Stretching");
    }
}

void Jetpack::IdleAnimation() {
    for (auto* skeleton : {man.Get(), exhaust.Get(), blastSpot.Get()}) {
        PlayOnTrack0(skeleton, "Idle");
    }
}

void Jetpack::ShowFlame(bool shown) {
    for (engine::Renderer* renderer : {exhaustMR.Get(), blastSpotMR.Get()}) {
        if (renderer) {
            renderer->SetEnabled(shown);
        }
    }
}

void Jetpack::OnGroundHit() {
    ShowFlame(false);
    if (SnakeRenderer* renderer = snakeRenderer.Get()) {
        renderer->FadeVectorLine(nullptr, 0, false);
    }
    if (jetpack) {
        // Keeps the recorded height: a jetpack that started at (0.1, 0.4, 0) ends at (-0.75, 0.4,
        // 0).
        jetpack->SetLocalPosition({-0.75f, jetpackOriginalLocalPos.y, 0});
    }
}

void Jetpack::OnReset() {
    ShowFlame(true);
    if (jetpack) {
        jetpack->SetLocalPosition(jetpackOriginalLocalPos);
    }
    if (jetpackSprite) {
        jetpackSprite->SetSortingLayerName("Snake Face");
    }
}

}  // namespace Reachling
