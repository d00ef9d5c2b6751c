/*
 * Switches off a waypoint's first child at start; a waypoint without children is left alone.
 */
#include "game/levels/BossTargetPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Reachling {

void BossTargetPoint::Start() {
    if (transform().childCount() > 0) {
        transform().GetChild(0)->gameObject().SetActive(false);
    }
}

}  // namespace Reachling
