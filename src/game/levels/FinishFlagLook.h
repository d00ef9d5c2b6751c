#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/core/SpriteLook.h"

namespace Reachling::Settings {

// The finish flag: a waving skeleton beside the final target's centre, and its confetti.
struct FinishFlagLook {
    std::string skeleton;
    std::string animation;
    engine::Vector2 position;
    float scale = 1;
    std::string sortingLayer = "Target";
    int sortingOrder = 0;
    ParticleLook confetti;

    template <class V>
    void VisitFields(V& v) {
        v("skeleton", skeleton);
        v("animation", animation);
        v("position", position);
        v("scale", scale);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
        v("confetti", confetti);
    }
};

}  // namespace Reachling::Settings
