#pragma once

#include "engine/core/Component.h"
#include "game/progress/UISettings.h"

namespace Reachling::UI {

// Holds the UI settings for the hit feedback's authored animation.
class TargetHitScoreAnimator : public engine::Component {
public:
    const Settings::UISettings* settings = nullptr;
};

}  // namespace Reachling::UI
