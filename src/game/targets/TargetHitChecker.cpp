/*
 * Answers whether a collider on the chosen layer lies over a zone, with one box cast as wide as
 * the sprite that Awake looks up.
 */
#include "game/targets/TargetHitChecker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace Reachling {

void TargetHitChecker::Awake() {
    sprite = GetComponent<engine::SpriteRenderer>();
}

bool TargetHitChecker::CheckHit() const {
    // Without a sprite the box has zero width.
    float width = sprite ? sprite->bounds().size().x : 0;
    engine::RaycastHit2D hit;
    int found = engine::Physics2D::BoxCast(transform().position().xy(), {width, 1}, 0, {0, 1}, 1,
                                           snakeLayer, &hit, 1);
    return found > 0;
}

}  // namespace Reachling
