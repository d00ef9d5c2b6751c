/*
 * Runs particle systems inside a real engine and checks what they yield: live counts, positions,
 * play state and the vertices handed to the renderer. System() adds a component and replaces its
 * settings before a frame has run, Frames() then advances time by ticking, and the assertions read
 * the live particles back. Exact totals are held in a table of settings, frame counts and results
 * that one parameterised body works through. A derived fixture lays out a path of child objects
 * and adds a second component that moves the particles along it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/FloatCurve.h"
#include "engine/render/ParticlePathFlow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

// Frames are 1/60 s; settings use whole frames so counts are exact.
class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem& System(ParticleSettings settings) {
        auto& system = engine.CreateObject("Particles").AddComponent<ParticleSystem>();
        // The settings arrive after the component exists but before a Tick, so whatever happens on
        // the first frame already sees the test's values.
        system.settings = std::move(settings);
        return system;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Tick();
        }
    }

    // gtest builds a new fixture for each test, so no particles or objects carry over from one
    // test to the next.
    Engine engine;
};

// A row of the count table: tick a new engine `frames` times and expect exactly `expected` live
// particles. The name becomes part of the test's name, so it must be unique and hold nothing but
// letters, digits and underscores.
struct CountCase {
    const char* name;
    ParticleSettings settings;
    int frames;
    int expected;
};

// ParticleTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ParticleCountTest : public ParticleTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ParticleCountTest, LiveParticles) {
    ParticleSystem& system = System(GetParam().settings);
    Frames(GetParam().frames);
    EXPECT_EQ(system.particleCount(), GetParam().expected);
}

// Both ends of the lifetime range are equal, so no spread in ages can blur the expected counts.
ParticleSettings Rate(float rate, float lifetime) {
    return {.startLifetime = {lifetime, lifetime}, .rateOverTime = rate};
}
// Particles live 100 seconds, far beyond the longest run of 150 frames, and the steady rate is
// zero. The live count is therefore the sum of all bursts fired so far.
ParticleSettings Burst(int count, float time, int cycles, float interval, bool looping,
                       float duration) {
    return {.duration = duration,
            .looping = looping,
            .startLifetime = {100, 100},
            .rateOverTime = 0,
            .bursts = {{.time = time, .count = count, .cycles = cycles, .interval = interval}}};
}

// The burst at 0.5 s falls on frame 30, so the cases look at 29 and 31 and leave the boundary
// frame alone. Three cycles 0.1 s apart fire at 0, 0.1 and 0.2 s, all within 30 frames: 3 * 10 =
// 30. The looping case runs 150 frames, or 2.5 cycles, with bursts at 0, 1 and 2 s: 3 * 5 = 15.
INSTANTIATE_TEST_SUITE_P(Emission, ParticleCountTest,
                         ::testing::Values(
                             // 60 per second for half a second.
                             CountCase{"Rate", Rate(60, 10), 30, 30},
                             // Lifetime of 15.5 frames at one per frame: 16 alive once steady.
                             CountCase{"RateWithLifetime", Rate(60, 15.5f / 60), 120, 16},
                             CountCase{"MaxParticles",
                                       [] {
                                           // 600 per second is 10 a frame, so the cap of 40 is
                                           // reached after 4 frames and has to hold for the other
                                           // 56. With a lifetime of 10 s no particle dies to make
                                           // room.
                                           ParticleSettings s = Rate(600, 10);
                                           s.maxParticles = 40;
                                           return s;
                                       }(),
                                       60, 40},
                             CountCase{"BurstAtStart", Burst(25, 0, 1, 0, false, 5), 1, 25},
                             CountCase{"BurstLater", Burst(25, 0.5f, 1, 0, false, 5), 29, 0},
                             CountCase{"BurstLaterFired", Burst(25, 0.5f, 1, 0, false, 5), 31, 25},
                             CountCase{"BurstCycles", Burst(10, 0, 3, 0.1f, false, 5), 30, 30},
                             // A looping one-second cycle bursts again at the start of every cycle.
                             CountCase{"LoopingBurst", Burst(5, 0, 1, 0, true, 1), 150, 15},
                             CountCase{"NonLoopingBurstOnce", Burst(5, 0, 1, 0, false, 1), 150, 5}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& system = System({.startLifetime = {0.5f, 0.5f}, .rateOverTime = 0});
    system.Emit(10);
    // Half a second is 30 frames. Looking at 29 and then 31 keeps rounding in the summed frame
    // times from deciding the result.
    Frames(29);
    EXPECT_EQ(system.particleCount(), 10);
    Frames(2);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
    ParticleSystem& system = System({.startLifetime = {10, 10},
                                     .startSpeed = {0, 0},
                                     .gravity = {0, -10},
                                     .rateOverTime = 0,
                                     .shapeRadius = 0});
    system.Emit(1);
    Frames(60);
    // One second falling from rest under 10 units/s² covers about 5 units.
    EXPECT_NEAR(system.particles()[0].position.y, -5, 0.2f);
    // Velocity can be held to a tighter bound than position. Sixty equal steps add up to 10 in
    // whatever order the two are updated, while the position is off from 5 by about 0.083
    // depending on which moves first.
    EXPECT_NEAR(system.particles()[0].velocity.y, -10, 1e-3f);
    EXPECT_NEAR(system.particles()[0].position.x, 0, 1e-4f);
}

TEST_F(ParticleTest, StartSpeedFollowsTheConeUpwards) {
    ParticleSystem& system = System({.startSpeed = {2, 4}, .rateOverTime = 0, .shapeAngle = 30});
    // No frame runs after this, so the loop sees the velocities exactly as they were emitted.
    system.Emit(200);
    for (const Particle& p : system.particles()) {
        const float speed = p.velocity.Length();
        ASSERT_GE(speed, 2 - 1e-4f);
        ASSERT_LE(speed, 4 + 1e-4f);
        // Within 30 degrees of straight up.
        ASSERT_GE(p.velocity.y / speed, std::cos(30 * kDegToRad) - 1e-4f);
    }
}

TEST_F(ParticleTest, CircleEmitsOutwardsFromTheRim) {
    ParticleSystem& system = System({.startSpeed = {1, 1},
                                     .rateOverTime = 0,
                                     .shape = ParticleShape::Circle,
                                     .shapeRadius = 2,
                                     .emitFromEdge = true});
    system.Emit(50);
    for (const Particle& p : system.particles()) {
        ASSERT_NEAR(p.position.Length(), 2, 1e-4f);
        // With a speed of 1 the dot product with the outward unit vector reaches 1 only for a
        // purely radial velocity; a sideways part would lower it.
        ASSERT_NEAR(Vector2::Dot(p.velocity, p.position.Normalized()), 1, 1e-4f);
    }
}

TEST_F(ParticleTest, StopEndsEmissionAndClearRemovesParticles) {
    ParticleSystem& system = System(Rate(60, 10));
    Frames(10);
    EXPECT_TRUE(system.isPlaying());
    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    Frames(10);
    EXPECT_EQ(system.particleCount(), 10) << "stopped: no new particles, the old ones live on";

    system.Clear();
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());

    // Play() has to work after both Stop() and Clear(): ten frames give ten particles again, with
    // nothing left over from the first run.
    system.Play();
    Frames(10);
    EXPECT_EQ(system.particleCount(), 10);
    system.Clear();
    EXPECT_TRUE(system.isPlaying()) << "clearing does not stop";
    Frames(1);
    EXPECT_EQ(system.particleCount(), 1);
}

TEST_F(ParticleTest, PlayOnAwakeAndControlBeforeTheFirstFrame) {
    ParticleSystem& autoPlay = System(Rate(60, 10));
    ParticleSystem& manual = System(Rate(60, 10));
    // The component already exists here, so this works because playOnAwake is looked at during the
    // first Tick and not when the component is added.
    manual.settings.playOnAwake = false;
    ParticleSystem& stoppedEarly = System(Rate(60, 10));
    stoppedEarly.Stop();
    Frames(1);
    EXPECT_TRUE(autoPlay.isPlaying());
    EXPECT_FALSE(manual.isPlaying());
    EXPECT_FALSE(stoppedEarly.isPlaying()) << "a Stop before the first frame wins over playOnAwake";
}

TEST_F(ParticleTest, NonLoopingSystemStopsPlayingWhenItsLastParticleDies) {
    ParticleSystem& system = System({.duration = 0.5f,
                                     .looping = false,
                                     .startLifetime = {1, 1},
                                     .rateOverTime = 0,
                                     .bursts = {{.time = 0, .count = 3}}});
    // 45 frames are 0.75 s: past the 0.5 s duration but short of the 1 s lifetime. Emission is
    // over while three particles live, which is where isPlaying() and isEmitting() differ. Another
    // 30 frames reach 1.25 s, when they are gone.
    Frames(45);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());
    Frames(30);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleTest, SimulationSpeedScalesTime) {
    ParticleSystem& fast = System(Rate(60, 10));
    fast.settings.simulationSpeed = 2;
    fast.settings.startSpeed = {1, 1};
    // Zero angle and radius send particles straight up from the origin, so y is simply speed times
    // age.
    fast.settings.shapeAngle = 0;
    fast.settings.shapeRadius = 0;
    // Copied after the edits above, so both systems share everything but the simulation speed set
    // next.
    ParticleSystem& slow = System(fast.settings);
    slow.settings.simulationSpeed = 0.5f;
    // These 30 frames are 1 s of system time for the fast system and 0.25 s for the slow one: 60
    // and 15 particles at 60 per second. None die, so index 0 stays the oldest.
    Frames(30);
    EXPECT_EQ(fast.particleCount(), 60);
    EXPECT_EQ(slow.particleCount(), 15);
    // Rising at 1 unit per second of system time: the fast one's first particle came in the
    // first frame, the slow one's in the second, once half a particle per frame added up.
    EXPECT_NEAR(fast.particles()[0].position.y, 29 * 2.0f / 60, 1e-3f);
    EXPECT_NEAR(slow.particles()[0].position.y, 28 * 0.5f / 60, 1e-3f);
}

TEST_F(ParticleTest, WorldParticlesStayBehindWhenTheSystemMoves) {
    ParticleSystem& world = System(
        {.startSpeed = {0, 0}, .simulationSpace = SimulationSpace::World, .rateOverTime = 0});
    ParticleSystem& local = System({.startSpeed = {0, 0}, .rateOverTime = 0});
    world.settings.shapeRadius = local.settings.shapeRadius = 0;
    world.Emit(1);
    local.Emit(1);
    // No frame runs between emitting and moving, so the difference comes from the conversion
    // alone: a world-space position is returned as it is, a local one goes through the moved
    // transform.
    world.transform().SetPosition({3, 0, 0});
    local.transform().SetPosition({3, 0, 0});
    EXPECT_EQ(world.SimulationToWorld(world.particles()[0].position), (Vector2{0, 0}));
    EXPECT_EQ(local.SimulationToWorld(local.particles()[0].position), (Vector2{3, 0}));
}

TEST_F(ParticleTest, DrawsOneQuadPerParticleWithColourAndSizeOverLife) {
    ParticleSystem& system =
        System({.startLifetime = {1, 1},
                .startSpeed = {0, 0},
                .startSize = {2, 2},
                .startColor = {1, 0, 0, 1},
                .rateOverTime = 0,
                .shapeRadius = 0,
                .colorOverLifetime = ColorGradient::Between(Color::White(), {1, 1, 1, 0}),
                .sizeOverLifetime = FloatCurve::Linear(1, 0),
                .aspect = 0.5f});
    system.Emit(3);
    Frames(30);  // half-way through their lives
    const DrawList& list = engine.Module<RenderModule>().Gather(engine);
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list.items()[0];
    // The three particles share one draw item, at 4 vertices and 6 indices a quad: 3 * 4 = 12 and
    // 3 * 6 = 18.
    EXPECT_EQ(item.vertexCount, 12u);
    EXPECT_EQ(item.indexCount, 18u);
    // Vertices are addressed from the item's own start in the shared array. From v[0] to v[1] runs
    // the width, from v[1] to v[2] the height.
    const Vertex* v = &list.vertices()[item.firstVertex];
    // Alpha falls from 1 to 0 over 60 frames, so being one frame out changes it by about 0.017,
    // just inside the tolerance.
    EXPECT_NEAR(v[0].color.a, 0.5f, 0.02f);
    EXPECT_EQ(v[0].color.g, 0);
    // Size 2 halved by age: 1 wide, half as high.
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 1, 0.04f);
    EXPECT_NEAR(v[2].position.y - v[1].position.y, 0.5f, 0.02f);
}

TEST(ParticleCurvesTest, GradientAndCurveBetweenKeys) {
    // The keys are given out of time order, so the results below hold only if they get sorted.
    // Times before the first key or after the last take that key's colour, and 0.25 lies half-way
    // from red to green.
    ColorGradient gradient({{1, {0, 0, 1, 1}}, {0, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}});
    EXPECT_EQ(gradient.Evaluate(-1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(gradient.Evaluate(0.25f), (Color{0.5f, 0.5f, 0, 1}));
    EXPECT_EQ(gradient.Evaluate(2), (Color{0, 0, 1, 1}));
    // Without keys the gradient gives white and the curve gives 1, both neutral when multiplied
    // into a particle's colour or size.
    EXPECT_EQ(ColorGradient().Evaluate(0.3f), Color::White());

    FloatCurve curve({{0.5f, 2}, {1, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 1);
    EXPECT_FLOAT_EQ(FloatCurve().Evaluate(0.75f), 1);
}

TEST_F(ParticleTest, ConfettiBurstsOnPlayAndSpinsAsItFalls) {
    ParticleSystem& confetti = System(ParticleSettings::Confetti());
    Frames(2);
    EXPECT_FALSE(confetti.isPlaying()) << "confetti waits to be played";
    confetti.Play();
    Frames(1);
    const int count = confetti.particleCount();
    EXPECT_GE(count, 100);
    // The rotations are copied because the particles go on changing. Comparing by index later
    // relies on no births or deaths in between, which the equal count supports.
    std::vector<float> rotations;
    for (const Particle& p : confetti.particles()) {
        rotations.push_back(p.rotation);
    }
    Frames(90);
    EXPECT_EQ(confetti.particleCount(), count) << "one burst, nothing more";
    int turned = 0, falling = 0;
    for (size_t i = 0; i < confetti.particles().size(); ++i) {
        turned += confetti.particles()[i].rotation != rotations[i];
        falling += confetti.particles()[i].velocity.y < 0;
    }
    // Nine tenths leaves room for a few pieces that barely spin or have yet to turn downwards.
    EXPECT_GT(turned, count * 9 / 10);
    EXPECT_GT(falling, count * 9 / 10);
    // That makes 271 frames, about 4.5 s, since Play(). The pieces have to be gone by then, and
    // the system has to end by itself.
    Frames(180);
    EXPECT_EQ(confetti.particleCount(), 0);
    EXPECT_FALSE(confetti.isPlaying());
}

// The holder's children, in order, make the path; particles flow along it over their life.
class PathFlowTest : public ParticleTest {
protected:
    // The children are created in path order: (0, 0) to (4, 0) to (4, 4), two legs of 4 units. The
    // upward start speed of 3 makes it plain whether the simulation or the path is placing the
    // particles. Flowing is left off, so a test has to turn it on.
    PathFlowTest() {
        GameObject& holder = engine.CreateObject("Glow");
        for (Vector2 p : {Vector2{0, 0}, Vector2{4, 0}, Vector2{4, 4}}) {
            engine.CreateObject("Path", &holder.transform()).transform().SetPosition({p.x, p.y, 0});
        }
        system = &holder.AddComponent<ParticleSystem>();
        system->settings = {.startLifetime = {2, 2},
                            .startSpeed = {3, 3},
                            .rateOverTime = 0,
                            .shapeAngle = 0,
                            .shapeRadius = 0};
        flow = &holder.AddComponent<ParticlePathFlow>();
    }

    ParticleSystem* system = nullptr;
    ParticlePathFlow* flow = nullptr;
};

TEST_F(PathFlowTest, ParticlesMoveAlongTheChildrensPath) {
    flow->SetFlowing(true);
    // The length is known straight after SetFlowing(true), before any Tick.
    EXPECT_FLOAT_EQ(flow->pathLength(), 8);
    system->Emit(1);
    Frames(30);  // a quarter of its life: 2 units along
    EXPECT_NEAR(system->particles()[0].position.x, 2, 1e-3f);
    EXPECT_NEAR(system->particles()[0].position.y, 0, 1e-3f);
    Frames(60);  // three quarters: around the corner, 2 units up
    EXPECT_NEAR(system->particles()[0].position.x, 4, 1e-3f);
    EXPECT_NEAR(system->particles()[0].position.y, 2, 1e-3f);
}

TEST_F(PathFlowTest, OffLeavesTheSimulationAlone) {
    system->Emit(1);
    // Half a second at 3 units per second gives the 1.5 expected below.
    Frames(30);
    EXPECT_NEAR(system->particles()[0].position.y, 1.5f, 1e-3f) << "rising at its start speed";
    EXPECT_FALSE(flow->flowing());
}

TEST_F(PathFlowTest, ContinuousUpdateFollowsMovingChildren) {
    flow->SetFlowing(true);
    system->Emit(1);
    Frames(30);
    // The path moves up by 1; without continuous update the old path holds.
    for (Transform* child : flow->transform().children()) {
        child->SetPosition(child->position() + Vector3{0, 1, 0});
    }
    Frames(1);
    // About 2.07 units along, the particle is still on the first leg, so its y is that leg's
    // height: 0 on the path as first taken, 1 once it is read again.
    EXPECT_NEAR(system->particles()[0].position.y, 0, 1e-3f);
    flow->updatePathContinuously = true;
    Frames(1);
    EXPECT_NEAR(system->particles()[0].position.y, 1, 1e-3f);
}

TEST_F(PathFlowTest, LocalSimulationSpaceStillFollowsTheWorldPath) {
    // Moved before flowing starts, so the path is taken from the shifted children and begins at x
    // = 10. Two units along is then 12 in the world and 2 relative to the system.
    flow->transform().SetPosition({10, 0, 0});  // the children move with it
    flow->SetFlowing(true);
    system->Emit(1);
    Frames(30);
    EXPECT_NEAR(system->SimulationToWorld(system->particles()[0].position).x, 12, 1e-3f);
    EXPECT_NEAR(system->particles()[0].position.x, 2, 1e-3f) << "stored relative to the system";
}

}  // namespace
