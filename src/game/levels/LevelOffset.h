#pragma once

namespace Reachling::Settings {

// Vertical placement of the level and its ground strip for one kind of screen.
struct LevelOffset {
    float groundExtensionYPos = -10.34f;
    float levelYPos = 2.2f;

    template <class V>
    void VisitFields(V& v) {
        v("groundExtensionYPos", groundExtensionYPos);
        v("levelYPos", levelYPos);
    }
};

}  // namespace Reachling::Settings
