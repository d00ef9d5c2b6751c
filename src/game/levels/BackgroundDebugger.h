#pragma once

#include "engine/core/Component.h"

namespace Reachling {

// Converts the background it sits on when it starts, to check a background outside a level.
class BackgroundDebugger : public engine::Component {
public:
    // Adds a BackgroundConverter to this object and runs it.
    void Start() override;
};

}  // namespace Reachling
