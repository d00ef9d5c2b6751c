#pragma once

#include <map>
#include <memory>
#include <utility>

#include "engine/core/Math.h"
#include "game/core/Enums.h"

namespace engine {
class Sprite;
}

namespace Reachling::UI {

// The languages' flags, painted from simple shapes at the size they have on screen
// (`pixelsPerUnit` screen pixels per canvas unit) with rounded corners. Each flag is painted
// once per size and shared.
class FlagPictures {
public:
    explicit FlagPictures(float pixelsPerUnit) : scale_(pixelsPerUnit) {}

    // The flag for `language`, `size` canvas units large (best at 3 : 2); null for a value
    // outside the seven languages.
    std::shared_ptr<engine::Sprite> Flag(LanguageSet language, engine::Vector2 size);

private:
    float scale_;
    std::map<std::pair<int, int>, std::shared_ptr<engine::Sprite>> cache_;
};

}  // namespace Reachling::UI
