/*
 * Holds the parallax tuning and exposes it to generic field visitors and range checks.
 */
#pragma once

#include "game/levels/ZPosition.h"

namespace Reachling::Settings {

// The authored values of the camera's parallax.
struct ParallaxSettings {
    float smoothing = 1;
    ZPosition zPosition;

    template <class V>
    void VisitFields(V& v) {
        v("smoothing", smoothing);
        v("zPosition", zPosition);
    }
    template <class Reader>
    bool CheckFields(Reader& reader) const {
        // Zero stops the backgrounds; Parallaxing caps the resulting step at 1, so large values
        // stay stable.
        return reader.CheckRange("smoothing", smoothing, 0, 1000);
    }
};

}  // namespace Reachling::Settings
