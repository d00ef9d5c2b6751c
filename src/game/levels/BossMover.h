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
    // How far the creature reaches to either side of its waypoint, horns and claws included.
    float frameHalfWidth = 3;
    // Room kept between the screen's edges and the boss or the character.
    float frameMargin = 0.5f;

    // Takes the waypoints and puts the boss on the first.
    void Initialize(const std::vector<engine::Ref<engine::Transform>>& _points);
    // The next waypoint's position, chosen at random, never the last one chosen when there
    // are two or more.
    engine::Vector2 TargetPosition();
    // Slides the boss along x to the next waypoint after `_delay` seconds.
    void Move(float _delay, std::function<void()> _onCompleteCallback);

    // The screen shape the zoom's numbers are tuned on: the phone of the default window,
    // 1080 × 2340 pixels.
    static constexpr float kReferenceAspect = 1080.0f / 2340.0f;
    // `_amount`, tuned on the reference shape, for this screen's shape: the same width shown.
    float AspectAmount(float _amount) const;
    // How much larger than its resting size the camera must be for the character and the whole
    // boss standing at `_targetPos` to fit side by side, where the rig will frame them; 0 when
    // they fit already. Depends on the screen's aspect.
    float FitAmount(engine::Vector2 _targetPos) const;

private:
    void ScaleCamera(engine::Vector2 _targetPos);
    // Trace: the screen's width in the world against the boss's, once a zoom has run.
    void RecordFraming() const;
};

}  // namespace Reachling
