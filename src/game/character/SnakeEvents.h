#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Reachling {

// The character's own events, raised by its motor (and the water hazard) and heard by the
// motor itself, the characters and anything else that wants to join in.
class SnakeEvents : public engine::Component {
public:
    using OnTargetHitDelegate = engine::Event<>;
    using OnTargetMissedDelegate = engine::Event<>;
    using OnLevelCompletedDelegate = engine::Event<>;
    using OnLevelFailedDelegate = engine::Event<>;
    using OnLevelContinuedDelegate = engine::Event<>;
    using OnUseExtraLifeDelegate = engine::Event<>;

    OnTargetHitDelegate OnTargetHit;
    OnTargetMissedDelegate OnTargetMissed;
    OnLevelCompletedDelegate OnLevelCompleted;
    OnLevelFailedDelegate OnLevelFailed;
    OnLevelContinuedDelegate OnLevelContinued;
    OnUseExtraLifeDelegate OnUseExtraLife;

    // Raises one of the events above and notes it in the trace.
    void Raise(engine::Event<>& event, const char* name);
};

}  // namespace Reachling
