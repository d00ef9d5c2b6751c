#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/Accessible.h"

namespace engine {
class ParticlePathFlow;
class ParticleSystem;
}  // namespace engine

namespace Reachling {

class SnakeRenderer;

// A glow trail along the character's body: particles that flow from the head to the tail
// along a path of "Path" children laid on the drawn body line. The character's renderer
// hands itself over when it is created; the glow is off until ToggleGlow(true).
class SnakeGlowParticle : public Accessible<SnakeGlowParticle> {
public:
    engine::Ref<engine::ParticleSystem> snakeGlowParticles;
    engine::Ref<engine::ParticlePathFlow> pathFlow;
    engine::Ref<SnakeRenderer> snakeRenderer;
    bool isEnabled = false;

    // Lays a fresh path along the body and starts the particles, or stops them.
    void ToggleGlow(bool _enabled);
    // While on, one more path point, for a body point the body has just taken.
    void AddPoint();

    void Awake() override;
    // After all other per-frame work, so the path lies on this frame's body.
    void LateUpdate() override;

private:
    void AddPathChild(engine::Vector2 at);
};

}  // namespace Reachling
