#pragma once

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/tween/Curve.h"

namespace Reachling::Settings {

// Shared by every character, the character manager and the level lifecycle.
struct SnakeSettings {
    engine::TemplateRef testCharacter;
    float extendSpeed = 0;
    engine::Curve extendEasing;
    float moveSpeed = 7;
    engine::Curve moveEasing;
    float pullBackSpeed = 5.25f;
    float maxLength = 20;
    std::string sortingLayer = "Snake";
    int sortingOrder = 0;
    // Join style of the body line: 0 fill, 1 weld, 2 none.
    int corner = 0;
    float maxWeldDistance = 0;
    std::vector<engine::TemplateRef> snakes;

    template <class V>
    void VisitFields(V& v) {
        v("testCharacter", testCharacter);
        v("extendSpeed", extendSpeed);
        v("extendEasing", extendEasing);
        v("moveSpeed", moveSpeed);
        v("moveEasing", moveEasing);
        v("pullBackSpeed", pullBackSpeed);
        v("maxLength", maxLength);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
        v("corner", corner);
        v("maxWeldDistance", maxWeldDistance);
        v("snakes", snakes);
    }
};

}  // namespace Reachling::Settings
