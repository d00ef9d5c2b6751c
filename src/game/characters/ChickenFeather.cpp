/*
 * Moves the effect to a point and starts its animation unlooped on track 0, or only moves it
 * without a loaded skeleton.
 */
#include "game/characters/ChickenFeather.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"

namespace Reachling {

void ChickenFeather::Show(engine::Vector2 _pos) {
    transform().SetPosition(engine::Vector3(_pos));
    if (engine::SkeletonAnimation* figure = skeleton.Get(); figure && figure->hasSkeleton()) {
        figure->state().SetAnimation(0, fallContact, false);
    }
}

}  // namespace Reachling
