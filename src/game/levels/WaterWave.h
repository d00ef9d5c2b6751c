#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Reachling {

// A wave crossing the water: it drifts right while it fades in, fades out, and comes back
// after a pause, for as long as it exists. Its tweens and delayed calls are linked to it, so
// they end with its level.
class WaterWave : public engine::Component {
public:
    float startingDelay = 0;
    // Seconds per wave.
    float waveSpeed = 3.5f;
    // How far a wave drifts right, in world units.
    float moveDistance = 0.5f;
    engine::Vector3 origPos;
    engine::Ref<engine::SpriteRenderer> sprite2D;

    void Start() override;
    void Play();

private:
    void Loop();
};

}  // namespace Reachling
