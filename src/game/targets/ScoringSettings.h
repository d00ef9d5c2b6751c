/*
 * Plain values with defaults: the words and points of three landing ratings and two timings for
 * showing them, which VisitFields hands one by one to a visitor.
 */
#pragma once

#include <string>

namespace Reachling::Settings {

// Points per rating.
struct ScoringSettings {
    std::string perfectHitText = "Perfect!";
    int perfectHit = 3;
    std::string greatHitText = "Great!";
    int greatHit = 2;
    std::string goodtHitText = "Good!";
    int goodHit = 1;
    float targetHitTextFadeDuration = 0.15f;
    float targetHitHideDelay = 0.7f;

    template <class V>
    void VisitFields(V& v) {
        // Each member is passed as an lvalue, so a visitor can write it as well as read it.
        v("perfectHitText", perfectHitText);
        v("perfectHit", perfectHit);
        v("greatHitText", greatHitText);
        v("greatHit", greatHit);
        v("goodtHitText", goodtHitText);
        v("goodHit", goodHit);
        v("targetHitTextFadeDuration", targetHitTextFadeDuration);
        v("targetHitHideDelay", targetHitHideDelay);
    }
};

}  // namespace Reachling::Settings
