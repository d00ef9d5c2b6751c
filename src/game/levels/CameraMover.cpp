/*
 * Slides its object along x with a speed-based tween linked to the component, so a farther point
 * takes longer to reach.
 */
#include "game/levels/CameraMover.h"

#include "engine/tween/TransformTweens.h"

namespace Reachling {

void CameraMover::Move(engine::Vector3 position, float speed) {
    engine::TweenPositionX(transform(), position.x + offsetX, speed).SetSpeedBased().SetLink(this);
}

void CameraMover::Move(engine::Vector3 position) {
    Move(position, moveSpeed);
}

}  // namespace Reachling
