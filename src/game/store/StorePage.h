#pragma once

#include <string>
#include <vector>

#include "engine/core/Settings.h"

namespace Reachling::Settings {

// A named group of characters. Authored with the store settings; the store's order follows
// its item list, so no screen reads the pages.
struct StorePage {
    std::string page;
    std::vector<std::string> snakes;

    template <class V>
    void VisitFields(V& v) {
        v("page", page);
        v("snakes", snakes);
    }
};

}  // namespace Reachling::Settings
