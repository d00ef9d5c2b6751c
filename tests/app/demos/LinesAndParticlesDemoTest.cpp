/*
 * Builds the lines and particles panel once per test, renders one frame offscreen and checks
 * pixels and particle positions. The fixture's constructor does the shared work in a fixed order:
 * camera, panel, one engine tick, then the render, so the test bodies only read the result. World
 * positions are turned into pixels through the same camera that drew the frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/demos/LinesAndParticlesDemo.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticlePathFlow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/VectorLine.h"
#include "engine/render/VectorLineCanvas.h"

using namespace engine;
using namespace app;

namespace {

// The panel alone, 100 pixels per world unit.
class LinesAndParticlesDemoTest : public ::testing::Test {
protected:
    static constexpr int kSize = 430;
    static EngineConfig Config() {
        EngineConfig config;
        config.screen.width = kSize;
        config.screen.height = kSize;
        return config;
    }

    LinesAndParticlesDemoTest() : engine(Config()), target(kSize, kSize) {
        GameObject& object = engine.CreateObject("Main Camera");
        // The camera sits in the middle of the 4.3 unit panel and its half height is 2.15, so the
        // panel fills the view exactly: 430 pixels / 4.3 units = 100 pixels per unit.
        object.transform().SetPosition({2.15f, 2.15f, -10});
        camera = &object.AddComponent<Camera>();
        camera->orthographicSize = 2.15f;
        camera->backgroundColor = Color::Black();
        BuildLinesAndParticlesPanel(
            {engine.activeScene(), {0, 0, 4.3f, 4.3f}, REACHLING_ASSETS_DIR});
        engine.Tick();
        target.Render(engine);
    }

    Color At(Vector2 world) const {
        Vector3 p = camera->WorldToScreenPoint(world);
        // A plain cast would round towards zero and move a point just left of or below the picture
        // into its first pixel; floor does not.
        return target.ReadPixel(static_cast<int>(std::floor(p.x)),
                                static_cast<int>(std::floor(p.y)));
    }
    VectorLine& Line(const char* name) {
        Transform* t = VectorLineCanvas::Shared(engine).transform().Find(name);
        EXPECT_NE(t, nullptr) << name;
        return *t->gameObject().GetComponent<VectorLine>();
    }

    Engine engine;
    OffscreenTarget target;
    Camera* camera = nullptr;
};

TEST_F(LinesAndParticlesDemoTest, JoinsShowTheirCornersAndTheScreenshotIsSaved) {
    ASSERT_TRUE(target.valid());
    EXPECT_TRUE(target.SavePng(ScreenshotPath("lines_and_particles.png")));
    struct Case {
        const char* name;
        bool outsideLit;
    };
    for (Case c : {Case{"Fill join", true}, Case{"Weld join", true}, Case{"None join", false}}) {
        VectorLine& line = Line(c.name);
        // The second point is a peak: the outside of its corner is straight above it.
        const Vector2 peak = line.points[1];
        // Three quarters of half the line's width above the peak lies within a filled corner, but
        // in the gap that two unjoined segments leave.
        const Vector2 outside = peak + Vector2{0, 0.75f * line.lineWidth / 2};
        EXPECT_EQ(Near(At(outside), line.color, 0.02f), c.outsideLit) << c.name;
        // A point 0.05 units, or 5 pixels, below the peak is covered by the segments themselves,
        // so it is lit with or without a join.
        EXPECT_TRUE(Near(At(peak - Vector2{0, 0.05f}), line.color, 0.02f))
            << c.name << " inside the corner";
    }
}

TEST_F(LinesAndParticlesDemoTest, ParticlesAreInFlightOnTheFirstFrame) {
    GameObject* confetti = engine.activeScene().FindRoot("Confetti");
    ASSERT_NE(confetti, nullptr);
    EXPECT_GT(confetti->GetComponent<ParticleSystem>()->particleCount(), 50);

    GameObject* holder = engine.activeScene().FindRoot("Glow path");
    ASSERT_NE(holder, nullptr);
    auto* glow = holder->GetComponent<ParticleSystem>();
    auto* flow = holder->GetComponent<ParticlePathFlow>();
    ASSERT_GT(glow->particleCount(), 20);
    // Every particle is within the emitter's spread of some point of the path.
    for (const Particle& p : glow->particles()) {
        const Vector2 world = glow->SimulationToWorld(p.position);
        // A particle's share of its lifetime is also its share of the path: at half its age it
        // should be near the point halfway along.
        const Vector2 onPath = flow->PointAlong(p.normalizedAge());
        ASSERT_LE(Vector2::Distance(world, onPath), 0.1f);
    }
}

}  // namespace
