#pragma once

#include "engine/tween/Curve.h"

namespace Reachling::Settings {

// How the level progress bar fills after each target.
struct ProgressBarSettings {
    float fillDuration = 0.65f;
    float fillDelay = 0;
    engine::Curve fillEasing;

    template <class V>
    void VisitFields(V& v) {
        v("fillDuration", fillDuration);
        v("fillDelay", fillDelay);
        v("fillEasing", fillEasing);
    }
};

}  // namespace Reachling::Settings
