#pragma once

#include <string>

#include "engine/services/HouseAdSettings.h"

namespace Reachling {

// The game's identifiers with the advertisement service (keys: never logged) and the local
// advertisement's set-up.
struct AdSettings {
    enum class AdMode { Test = 0, Publish = 1, Temp = 2 };

    std::string apple = "reachling-house-apple";
    std::string android = "reachling-house-android";
    bool test = true;
    engine::HouseAdSettings houseAd;

    template <class V>
    void VisitFields(V& v) {
        v("apple", apple);
        v("android", android);
        v("test", test);
        v("houseAd", houseAd);
    }
};

}  // namespace Reachling
