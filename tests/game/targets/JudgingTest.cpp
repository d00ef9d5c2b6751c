/*
 * Lets a box collider lie across a test target and checks which rating Hit gives, and that its
 * counters last until Init. Land puts the body on the snake layer, where Hit finds it, so a test
 * calls Land before Hit and removes the body before trying another.
 */
#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/targets/TargetSections.h"

namespace Reachling::testing {
namespace {

class JudgingTest : public ::testing::Test {
protected:
    engine::Engine engine;
    TargetSections* target = nullptr;

    JudgingTest() { target = BuildTestTarget(engine, nullptr).GetComponent<TargetSections>(); }

    // A lying body of `width` centred at x.
    void Land(float x, float width) {
        engine::GameObject& body = engine.CreateObject("Body");
        body.SetLayer(kSnakeLayer);
        body.transform().SetPosition({x, 0.1f, 0});
        body.AddComponent<engine::BoxCollider2D>().size = {width, 0.1f};
    }
};

// Zone borders from the left: -1.15 | -0.55 | -0.15 | 0.15 | 0.55 | 1.15.
TEST_F(JudgingTest, LastZoneTouchedLeftToRightDecides) {
    struct Case {
        float x;
        float width;
        HitResult expected;
    };
    // A body spans x plus and minus half its width. At -0.15 it covers -0.20 to -0.10, touching
    // great and then perfect, so perfect wins; mirrored at 0.15 the great zone comes last and
    // wins.
    const Case cases[] = {
        {0, 0.1f, HitResult::Perfect},
        {-0.35f, 0.1f, HitResult::Great},
        {-0.9f, 0.1f, HitResult::Good},
        {0.9f, 0.1f, HitResult::Good},
        {-0.15f, 0.1f, HitResult::Perfect},  // great|perfect on the left
        {0.15f, 0.1f, HitResult::Great},     // perfect|great on the right
        {-0.55f, 0.1f, HitResult::Great},    // good|great on the left
        {0.55f, 0.1f, HitResult::Good},      // great|good on the right
        {0, 3, HitResult::Good},             // every zone
        {3, 0.1f, HitResult::Fail},
    };
    for (const Case& c : cases) {
        Land(c.x, c.width);
        EXPECT_EQ(target->Hit(), c.expected) << "x " << c.x << " width " << c.width;
        // Removed at once, without waiting for a frame, or the next row would be judged with two
        // bodies lying there.
        engine.DestroyImmediate(engine.activeScene().FindRoot("Body"));
    }
}

TEST_F(JudgingTest, CountersAddUpUntilInit) {
    Land(0, 0.1f);
    target->Hit();
    target->Hit();
    EXPECT_EQ(target->perfectHit, 2);
    target->Init();
    EXPECT_EQ(target->perfectHit, 0);
}

}  // namespace
}  // namespace Reachling::testing
