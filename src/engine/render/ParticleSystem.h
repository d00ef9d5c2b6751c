#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    Color color = Color::White();
    // Where on the emitter's shape it started, in the system's local axes.
    Vector2 spawnOffset;

    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1; }
};

// Emits, moves and draws particles as quads (squares or rectangles, coloured by their vertex
// colour or textured with the material's texture) in one draw item.
//
// The simulation runs in Update on scaled time times `settings.simulationSpeed`. Each frame
// particles age and move first, then the frame's new ones are emitted at the emitter.
// Storage for `settings.maxParticles` is kept, so a running system does not allocate.
class ParticleSystem : public Renderer {
public:
    ParticleSettings settings;

    // Starts emitting from the start of a cycle; does nothing while already playing.
    void Play();
    // Stops emitting; live particles go on until their lifetime ends.
    void Stop();
    // Removes every live particle; playing or not is unchanged.
    void Clear();
    // Draws the system's own random stream from the engine's, as Awake does. A system kept for
    // reuse draws again when handed out, so the game's later draws go as with a new one.
    void Reseed();
    // From Play until Stop; a system that does not loop also stops once its cycle has ended
    // and its last particle has died.
    bool isPlaying() const { return playing_; }
    // Playing and still within its cycle (or looping).
    bool isEmitting() const { return playing_ && emitting_; }
    // Emits `count` particles now, playing or not, as far as maxParticles allows.
    void Emit(int count);
    // Keeps storage for `settings.maxParticles` now; a system set up ahead of its first Play
    // calls it so that the first burst in play does not allocate.
    void MakeRoom();

    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Live particles; a path-flow or other effect may move them between updates.
    std::vector<Particle>& particles() { return particles_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    // Advances the simulation by `seconds` of system time (before the simulation speed);
    // Update calls it with the frame's scaled delta time.
    void Simulate(float seconds);

    // Where a point in simulation space is in the world, and back.
    Vector2 SimulationToWorld(Vector2 point) const;
    Vector2 WorldToSimulation(Vector2 point) const;

    Bounds bounds() const override;
    void Draw(DrawList& list) override;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Advance(float dt);
    // Emits what the rate and the bursts owe for [from, from + seconds) of the cycle.
    void EmitOver(float from, float seconds);
    void EmitOne();

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool emitting_ = false;
    // Play or Stop before Start overrides playOnAwake.
    bool controlledBeforeStart_ = false;
    bool started_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
};

}  // namespace engine
