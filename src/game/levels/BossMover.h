#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Reachling {

// Moves the boss between its waypoints, never to the same one twice in a row, and zooms the
// camera out while the boss stands far from the character.
class BossMover : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> targetPoints;
    int prevPointIndex = 0;
    float currentZoomAmount = 0;
    bool screenAdjusted = false;

    // Takes the waypoints and puts the boss on the first.
    void Initialize(const std::vector<engine::Ref<engine::Transform>>& _points);
    // The next waypoint's position, chosen at random, never the last one chosen when there
    // are two or more.
    engine::Vector2 TargetPosition();
    // Slides the boss along x to the next waypoint after `_delay` seconds.
    void Move(float _delay, std::function<void()> _onCompleteCallback);

private:
    void ScaleCamera(engine::Vector2 _targetPos);
};

}  // namespace Reachling
