/*
 * Checks the particle glow laid along a snake's body and the texture that keeps its scale along a
 * line. The fixture puts the particle system, the glow and the path flow on one object before a
 * level starts, and the level's set-up then gives the glow its renderer. Switching the glow on
 * builds child transforms that must match the renderer's line points, read backwards, also after
 * the body has grown; switching it off removes them.
 */
#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticlePathFlow.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/SnakeFixedTexture.h"
#include "game/character/SnakeGlowParticle.h"
#include "game/character/SnakeRenderer.h"

namespace Reachling::testing {
namespace {

using engine::Vector2;

class SnakeGlowParticleTest : public GameFixture {
protected:
    SnakeGlowParticleTest() {
        engine::GameObject& object = engine.CreateObject("SnakeGlowParticle");
        particles = &object.AddComponent<engine::ParticleSystem>();
        // Left on, the system could start by itself, and the check that nothing plays before
        // ToggleGlow would then say nothing about the glow.
        particles->settings.playOnAwake = false;
        glow = &object.AddComponent<SnakeGlowParticle>();
        flow = &object.AddComponent<engine::ParticlePathFlow>();
        glow->snakeGlowParticles = particles;
        glow->pathFlow = flow;
        flow->particleSystem = particles;
    }

    // The path children's positions, in child order.
    std::vector<Vector2> Path() const {
        std::vector<Vector2> path;
        for (engine::Transform* child : glow->transform().children()) {
            path.push_back(child->position().xy());
        }
        return path;
    }

    // The body's line points from the head to the tail.
    std::vector<Vector2> BodyHeadFirst() const {
        const auto& points = snake->snakeRenderer->linePoints;
        // linePoints runs from the tail to the head, so the reversed copy gives the order in which
        // the glow lays its children.
        return {points.rbegin(), points.rend()};
    }

    engine::ParticleSystem* particles = nullptr;
    SnakeGlowParticle* glow = nullptr;
    engine::ParticlePathFlow* flow = nullptr;
};

TEST_F(SnakeGlowParticleTest, TheRendererHandsItselfOverAndTheGlowStartsOff) {
    StartLevel({{0, 0}, {{{{3, 0}}, {6, 0}}}});
    EXPECT_EQ(glow->snakeRenderer.Get(), snake->snakeRenderer.Get());
    EXPECT_FALSE(glow->isEnabled);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(glow->transform().childCount(), 0);
}

TEST_F(SnakeGlowParticleTest, OnThePathRunsFromTheHeadToTheTailAndFollowsTheBody) {
    StartLevel({{0, 0}, {{{{3, 0}, {4, 0}, {5, 0}}, {6, 0}}}});
    glow->ToggleGlow(true);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(flow->flowing());
    EXPECT_EQ(Path(), BodyHeadFirst());
    for (engine::Transform* child : glow->transform().children()) {
        EXPECT_EQ(child->gameObject().name(), "Path");
    }
    // The rise attaches body points: the path keeps one point per line point.
    Hold();
    Run(60);
    // Guards the comparison below: without newly attached points it would only repeat the one made
    // before the rise.
    ASSERT_GT(snake->snakeRenderer->linePoints.size(), 3u);
    EXPECT_EQ(Path(), BodyHeadFirst());
    glow->ToggleGlow(false);
    EXPECT_EQ(glow->transform().childCount(), 0);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_FALSE(flow->flowing());
}

TEST_F(SnakeGlowParticleTest, FixedTextureKeepsItsDensityWhateverTheLength) {
    engine::GameObject& object = engine.CreateObject("FixedTexture");
    auto& line = object.AddComponent<engine::LineRenderer>();
    auto& fixed = object.AddComponent<SnakeFixedTexture>();
    engine::Transform& a = engine.CreateObject("A").transform();
    engine::Transform& b = engine.CreateObject("B").transform();
    fixed.a = &a;
    fixed.b = &b;
    for (float length : {1.0f, 2.5f, 10.0f}) {
        b.SetPosition({0, length, 0});
        Run(1);
        ASSERT_EQ(line.positionCount(), 2);
        EXPECT_EQ(line.GetPosition(1), b.position());
        // Two repeats per unit of length: 1 gives 2, 2.5 gives 5 and 10 gives 20, while the scale
        // across the line stays 1.
        EXPECT_FLOAT_EQ(line.material().mainTextureScale.x, 2 * length);
        EXPECT_FLOAT_EQ(line.material().mainTextureScale.y, 1);
    }
}

}  // namespace
}  // namespace Reachling::testing
