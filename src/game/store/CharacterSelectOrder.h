#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class ScrollSnap;
}  // namespace engine

namespace Reachling {

// Spaces the carousel's items evenly between its two spacers, then has the scroll list take
// the new layout.
class CharacterSelectOrder : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> characters;
    float startingPosition = 0;
    float increments = 140;
    float height = -150;
    engine::Ref<engine::ScrollSnap> scroller;
    engine::Ref<engine::RectTransform> startSpacer;
    engine::Ref<engine::RectTransform> endSpacer;

    void ReorderScroller();
};

}  // namespace Reachling
