/*
 * Simulates particles and writes them out as quads. Update passes the frame time to Simulate,
 * which ages and moves the live particles through Advance, then walks the emission cycle and has
 * EmitOver work out how many new ones are due. EmitOne places each on the emitter's shape. The
 * playing and emitting flags are separate: emission can end while the system still counts as
 * playing until its last particle dies. Positions are kept in simulation space, so bounds and Draw
 * convert them to world space when that space is local.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

// The shortest cycle the emitter steps through, so a zero duration cannot stall a frame.
constexpr float kMinDuration = 1e-3f;

// Positive angles turn counterclockwise with y up, so (0,1) turned by -90 degrees becomes (1,0).
Vector2 RotateByDegrees(Vector2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void ParticleSystem::Awake() {
    Reseed();
}

void ParticleSystem::Reseed() {
    // Its own stream, seeded from the engine's, so particles stay repeatable without
    // shifting every other random draw in the game.
    uint64_t high = static_cast<uint32_t>(engine().random().Range(0, 0x7fffffff));
    // The two halves are drawn in separate statements, so their order is fixed and the same engine
    // stream gives the same seed.
    uint64_t low = static_cast<uint32_t>(engine().random().Range(0, 0x7fffffff));
    random_.Seed((high << 32) | low);
}

void ParticleSystem::Start() {
    // Set before Play is called below, so that call is not recorded as control from outside before
    // Start.
    started_ = true;
    if (settings.playOnAwake && !controlledBeforeStart_) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(engine().time().deltaTime);
}

void ParticleSystem::Play() {
    // Recorded before the early return, so a call that changes nothing else still counts as taking
    // control.
    controlledBeforeStart_ = !started_;
    if (playing_) {
        return;
    }
    MakeRoom();
    playing_ = true;
    emitting_ = true;
    // A restart drops the leftover fraction from the previous run, but particles still alive are
    // kept.
    cycleTime_ = 0;
    emitDebt_ = 0;
}

// The particles are left alone: Simulate goes on calling Advance whether or not the system is
// playing.
void ParticleSystem::Stop() {
    controlledBeforeStart_ = !started_;
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() {
    // The vector keeps its capacity, so refilling it needs no new storage.
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    MakeRoom();
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::MakeRoom() {
    // A negative maximum is raised to zero first, since converting it to size_t would ask for an
    // enormous reserve. Reserving never shrinks the storage.
    particles_.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
}

void ParticleSystem::Simulate(float seconds) {
    const float dt = seconds * settings.simulationSpeed;
    if (dt <= 0) {
        return;
    }
    // Moving comes before emitting, so particles born in this step are first drawn at their
    // starting place with age zero.
    Advance(dt);
    const float duration = std::max(settings.duration, kMinDuration);
    float remaining = dt;
    // A step can cross the end of a cycle, so it is split there. With a looping duration of 1, a
    // cycle time of 0.9 and dt of 0.3, it emits over 0.9 to 1.0 and then over 0 to 0.2, and bursts
    // at the start of the new cycle fire in the same frame.
    while (playing_ && emitting_ && remaining > 0) {
        const float step = std::min(remaining, duration - cycleTime_);
        EmitOver(cycleTime_, step);
        cycleTime_ += step;
        remaining -= step;
        if (cycleTime_ >= duration) {
            if (settings.looping) {
                cycleTime_ = 0;
            } else {
                // The time stays at the end of the cycle, so time() reports the full duration
                // while the last particles live on.
                cycleTime_ = duration;
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::Advance(float dt) {
    Vector2 gravity = settings.gravity;
    if (settings.simulationSpace == SimulationSpace::Local) {
        // Gravity is given in world axes, while local particles move in the system's own, so it is
        // turned to keep pulling the same way when the object is rotated.
        gravity = transform().InverseTransformDirection(gravity).xy();
    }
    // This form stays above zero however long the step is, so drag cannot reverse a particle. A
    // drag of 1.2 over 0.5 seconds gives 1 / 1.6 = 0.625.
    const float damping = settings.drag > 0 ? 1 / (1 + settings.drag * dt) : 1;
    // Removal keeps the order, so overlapping particles never swap places on screen.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [dt](Particle& p) {
                                        // Ageing inside the predicate works because remove_if
                                        // applies it exactly once to each element.
                                        p.age += dt;
                                        return p.age >= p.lifetime;
                                    }),
                     particles_.end());
    for (Particle& p : particles_) {
        // Velocity changes before position, so the new velocity already counts in this step.
        p.velocity = (p.velocity + gravity * dt) * damping;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
}

void ParticleSystem::EmitOver(float from, float seconds) {
    const float to = from + seconds;
    // At 10 particles per second and 0.05 second steps, each step owes 0.5, so one particle comes
    // out every second step.
    emitDebt_ += settings.rateOverTime * seconds;
    // The tolerance keeps a rate that should give whole particles per frame from losing one
    // to rounding.
    int count = static_cast<int>(emitDebt_ + 1e-4f);
    emitDebt_ -= static_cast<float>(count);
    for (const ParticleBurst& burst : settings.bursts) {
        for (int c = 0; c < burst.cycles; ++c) {
            const float at = burst.time + static_cast<float>(c) * burst.interval;
            // The range includes its start and excludes its end, so a burst exactly on the border
            // between two steps fires in the later one and not in both.
            if (at >= from && at < to) {
                count += burst.count;
            }
        }
    }
    Emit(count);
}

void ParticleSystem::EmitOne() {
    // Particles over the limit are dropped, not postponed.
    if (particleCount() >= settings.maxParticles) {
        return;
    }
    Vector2 offset, direction;
    if (settings.shape == ParticleShape::Cone) {
        // Particles further out on the base lean further out, as if from the cone's tip.
        const float across = random_.Range(-1.0f, 1.0f);
        // With across 0.5, radius 1 and angle 25, the particle starts at (0.5,0) and leans 12.5
        // degrees towards positive x.
        offset = {across * settings.shapeRadius, 0};
        direction = RotateByDegrees({0, 1}, -across * settings.shapeAngle);
    } else {
        const float angle = random_.Range(0.0f, 360.0f);
        direction = RotateByDegrees({1, 0}, angle);
        // The square root spreads starts evenly over the disc's area, not bunched at its centre.
        const float reach = settings.emitFromEdge ? 1 : std::sqrt(random_.Value());
        offset = direction * (settings.shapeRadius * reach);
    }

    Particle p;
    p.spawnOffset = offset;
    const float speed = settings.startSpeed.Pick(random_);
    // World particles take the transform as it is now and do not follow it afterwards; local ones
    // stay in the emitter's axes.
    if (settings.simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(offset).xy();
        p.velocity = transform().TransformDirection(direction).xy() * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
    // The minimum keeps the lifetime above zero, as normalizedAge divides by it. The order of the
    // picks here decides which random draw goes to which property, so reordering them changes how
    // a given seed looks.
    p.lifetime = std::max(settings.startLifetime.Pick(random_), 1e-4f);
    p.size = settings.startSize.Pick(random_);
    p.rotation = settings.startRotation.Pick(random_);
    p.angularVelocity = settings.angularVelocity.Pick(random_);
    const auto palette = static_cast<int>(settings.startColors.size());
    p.color = palette > 0 ? settings.startColors[static_cast<size_t>(random_.Range(0, palette))]
                          : settings.startColor;
    particles_.push_back(p);
}

Vector2 ParticleSystem::SimulationToWorld(Vector2 point) const {
    if (settings.simulationSpace == SimulationSpace::World) {
        return point;
    }
    return transform().TransformPoint(point).xy();
}

Vector2 ParticleSystem::WorldToSimulation(Vector2 point) const {
    if (settings.simulationSpace == SimulationSpace::World) {
        return point;
    }
    // The object's own depth is used, so a 2D point is taken as lying in the object's plane.
    return transform()
        .InverseTransformPoint(Vector3(point.x, point.y, transform().position().z))
        .xy();
}

Bounds ParticleSystem::bounds() const {
    const float z = transform().position().z;
    if (particles_.empty()) {
        return {transform().position(), {}};
    }
    const Vector2 first = SimulationToWorld(particles_.front().position);
    // The box grows from the first particle, not from the object, so particles that have moved
    // away from the emitter do not stretch it back there.
    Bounds box{{first.x, first.y, z}, {}};
    for (const Particle& p : particles_) {
        const Vector2 c = SimulationToWorld(p.position);
        // A rotated quad stays within a circle of its half diagonal.
        const float reach = 0.5f * p.size * std::sqrt(1 + settings.aspect * settings.aspect);
        box.Encapsulate({c.x - reach, c.y - reach, z});
        box.Encapsulate({c.x + reach, c.y + reach, z});
    }
    return box;
}

void ParticleSystem::Draw(DrawList& list) {
    if (particles_.empty()) {
        return;
    }
    const Material* mat = sharedMaterial().get();
    // Without a material the quads are untextured and keep their own colours.
    const Color tint = mat ? mat->color : Color::White();
    const Texture* texture = mat ? mat->mainTexture.get() : nullptr;
    const Vector2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vector2 mappedUvs[4];
    for (int i = 0; i < 4; ++i) {
        // The texture mapping is the same for every particle, so it is worked out once before the
        // loop.
        mappedUvs[i] = mat ? mat->TransformUv(uvs[i]) : uvs[i];
    }

    const bool local = settings.simulationSpace == SimulationSpace::Local;
    const Matrix& toWorld = transform().localToWorld();
    // Centres go through the full matrix, but the quads are built in world space and need the
    // object's scale and turn applied separately. World particles take neither.
    const float spaceScale = local ? std::fabs(transform().lossyScale().x) : 1;
    const float spaceRotation = local ? transform().eulerAngles().z : 0;

    const size_t n = particles_.size();
    DrawList::Batch batch = list.Add(MakeItem(texture), n * 4, n * 6);
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = particles_[i];
        const float t = p.normalizedAge();
        const float size = p.size * settings.sizeOverLifetime.Evaluate(t) * spaceScale;
        const Color color = p.color * settings.colorOverLifetime.Evaluate(t) * tint;
        const Vector2 centre = local ? toWorld.MultiplyPoint(p.position).xy() : p.position;
        const float angle = (p.rotation + spaceRotation) * kDegToRad;
        const float c = std::cos(angle), s = std::sin(angle);
        Vertex* v = batch.vertices + i * 4;
        for (int k = 0; k < 4; ++k) {
            // The aspect stretches the height before the rotation, so a rectangle keeps its shape
            // as it spins.
            const float x = corners[k].x * size, y = corners[k].y * size * settings.aspect;
            v[k] = {centre + Vector2{x * c - y * s, x * s + y * c}, color, mappedUvs[k]};
        }
        int* index = batch.indices + i * 6;
        // Indices count from the batch's first vertex. Particle 2 starts at 8 and gives the
        // triangles 8, 9, 10 and 8, 10, 11.
        const int first = static_cast<int>(i * 4);
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k) {
            index[k] = first + quad[k];
        }
    }
}

}  // namespace engine
