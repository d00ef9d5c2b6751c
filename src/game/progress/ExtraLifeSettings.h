/*
 * Plain numbers that place the extra-life pickup and pace its flights, with one visit that names
 * each field.
 */
#pragma once

namespace Reachling::Settings {

// The extra-life pickup and its flights.
struct ExtraLifeSettings {
    float yOffset = 0.55f;
    // World units per second, since Step multiplies it by the frame time.
    float moveSpeed = 5;
    float fadeSpeed = 5;
    float scaleSpeed = 5;
    float targetScale = 0.3f;
    float useExtraLifeDelay = 0.3f;

    template <class V>
    void VisitFields(V& v) {
        v("yOffset", yOffset);
        v("moveSpeed", moveSpeed);
        v("fadeSpeed", fadeSpeed);
        v("scaleSpeed", scaleSpeed);
        v("targetScale", targetScale);
        v("useExtraLifeDelay", useExtraLifeDelay);
    }
};

}  // namespace Reachling::Settings
