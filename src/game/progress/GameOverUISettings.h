#pragma once

namespace Reachling::Settings {

struct GameOverUISettings {
    // Seconds before the new-best panel fades in.
    float newHighScoreShowDelay = 1;

    template <class V>
    void VisitFields(V& v) {
        v("newHighScoreShowDelay", newHighScoreShowDelay);
    }
};

}  // namespace Reachling::Settings
