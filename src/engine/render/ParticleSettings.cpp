/*
 * Picks random values from ranges and builds the ready-made confetti effect.
 */
#include "engine/render/ParticleSettings.h"

#include "engine/core/Random.h"

namespace engine {

// Equal ends return without touching the random stream, so making a fixed range variable shifts
// the draws that follow it.
float FloatRange::Pick(Random& random) const {
    return min == max ? min : random.Range(min, max);
}

// Fields not named here keep their defaults, so the shape is a cone. The rate is zero and
// everything comes from one burst of 150, half of maxParticles, which leaves room for a second
// burst while the first is still falling.
ParticleSettings ParticleSettings::Confetti() {
    return ParticleSettings{
        .duration = 1,
        .looping = false,
        .playOnAwake = false,
        .startLifetime = {2.5f, 3.5f},
        .startSpeed = {7, 13},
        .startSize = {0.18f, 0.3f},
        .startRotation = {0, 360},
        .angularVelocity = {-540, 540},
        .startColors = {{0.98f, 0.27f, 0.36f},
                        {1.0f, 0.78f, 0.18f},
                        {0.25f, 0.8f, 0.45f},
                        {0.2f, 0.6f, 1.0f},
                        {0.7f, 0.4f, 1.0f},
                        {1.0f, 0.55f, 0.8f}},
        .gravity = {0, -9},
        .drag = 1.2f,
        .maxParticles = 300,
        .simulationSpace = SimulationSpace::World,
        .rateOverTime = 0,
        .bursts = {{.time = 0, .count = 150}},
        .shapeAngle = 35,
        .shapeRadius = 0.5f,
        // Paper flutters: it keeps its colour and shrinks only at the very end.
        .colorOverLifetime = ColorGradient(
            {{0, Color::White()}, {0.85f, Color::White()}, {1, Color::White().WithAlpha(0)}}),
        .sizeOverLifetime = FloatCurve({{0, 1}, {0.85f, 1}, {1, 0.4f}}),
        .aspect = 0.55f,
    };
}

}  // namespace engine
