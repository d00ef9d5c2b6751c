#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace Reachling {

// The flag on a level's last target, with its confetti.
class FinishFlag : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> confetti;

    void Init();
    // Plays the confetti and stops it 3 s later; each call schedules one more stop.
    void ShowConfetti();
    void Stop();
};

}  // namespace Reachling
