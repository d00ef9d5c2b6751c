#pragma once

namespace Reachling::Settings {

// The black image over the game scene: how it fades away after a set-up and back in.
struct BlackoutScreenSettings {
    float fadeOutDuration = 0.5f;
    float fadeOutDelay = 0.5f;
    float fadeInDuration = 0.5f;
    float fadeInDelay = 1;

    template <class V>
    void VisitFields(V& v) {
        v("fadeOutDuration", fadeOutDuration);
        v("fadeOutDelay", fadeOutDelay);
        v("fadeInDuration", fadeInDuration);
        v("fadeInDelay", fadeInDelay);
    }
};

}  // namespace Reachling::Settings
