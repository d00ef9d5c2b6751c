#pragma once

#include "engine/core/Component.h"

namespace Reachling {

// A boss waypoint. Its first child is the marker seen while levels are made; play hides it.
class BossTargetPoint : public engine::Component {
public:
    void Start() override;
};

}  // namespace Reachling
