#pragma once

#include "engine/core/Component.h"

namespace Reachling {

// Converts the platform it sits on when it starts, to check a platform outside a level.
class PlatformDebugger : public engine::Component {
public:
    // Adds a PlatformConverter to this object and runs it.
    void Start() override;
};

}  // namespace Reachling
