#pragma once

#include <string>
#include <vector>

namespace Reachling::Settings {

// A name for one of the engine's physics layers (0 to 31).
struct PhysicsLayerName {
    int layer = 0;
    std::string name;

    template <class V>
    void VisitFields(V& v) {
        v("layer", layer);
        v("name", name);
    }
};

// The physics layers the game's objects lie on, so data can name them.
struct PhysicsLayerSettings {
    std::vector<PhysicsLayerName> layers;

    template <class V>
    void VisitFields(V& v) {
        v("layers", layers);
    }
};

}  // namespace Reachling::Settings
