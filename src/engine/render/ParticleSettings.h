#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/FloatCurve.h"

namespace engine {

class Random;

// A value picked uniformly between min and max for each particle.
struct FloatRange {
    float min = 0;
    float max = 0;

    float Pick(Random& random) const;
};

// A number of particles emitted at once, `time` seconds into each cycle of the system, then
// again every `interval` seconds until it has fired `cycles` times.
struct ParticleBurst {
    float time = 0;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleShape {
    Cone,    // from a base across the local x axis, up the local y axis, spreading outwards
    Circle,  // from inside (or the rim of) a disc, straight outwards
};

// Where particles live once emitted.
enum class SimulationSpace {
    Local,  // they move with the system's transform
    World,  // they stay where they were emitted when the system moves
};

// What a particle system emits and how its particles move and look. Angles are in degrees,
// times in seconds of scaled time (times the simulation speed), distances in world units.
struct ParticleSettings {
    float duration = 5;  // one cycle; bursts repeat every cycle while looping
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5, 5};
    FloatRange startSpeed{5, 5};
    FloatRange startSize{1, 1};
    FloatRange startRotation{0, 0};
    FloatRange angularVelocity{0, 0};  // degrees per second
    Color startColor = Color::White();
    // When not empty, each particle takes one of these at random instead of startColor.
    std::vector<Color> startColors;
    Vector2 gravity{0, 0};  // acceleration in world units per second squared, in world axes
    float drag = 0;         // share of its speed a particle loses per second, roughly
    float simulationSpeed = 1;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;

    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;      // cone: how far from straight up the outermost particles go
    float shapeRadius = 1;      // cone: half the width of the base; circle: the radius
    bool emitFromEdge = false;  // circle: start on the rim instead of anywhere inside

    ColorGradient colorOverLifetime;  // multiplies the start colour
    FloatCurve sizeOverLifetime;      // multiplies the start size
    // Height of a particle's quad over its width; 1 draws squares.
    float aspect = 1;

    // One burst of small spinning paper rectangles in bright colours, thrown up and
    // falling back; it does not loop and does not start by itself.
    static ParticleSettings Confetti();
};

}  // namespace engine
