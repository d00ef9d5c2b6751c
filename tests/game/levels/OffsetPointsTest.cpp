#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "game/character/SnakeRenderer.h"
#include "game/levels/LevelPoints.h"

namespace Reachling::testing {
namespace {

class OffsetPointsTest : public GameFixture {};

// With a body 0.45 wide everything is lifted by a = 0.2. A point that rises by less than 0.2
// over the lifted one before it moves right by a / 2; one that rises by 0.2 or more moves left
// by a / 2 and takes the point before it left with it.
TEST_F(OffsetPointsTest, PointsAreLiftedByHalfTheBodyAndShiftedByHowTheGroundRises) {
    StartLevel({{0, 0}, {{{{1, 0}, {2, 0.1f}, {2, 0.5f}, {4, 0.5f}}, {5, 0.5f}}}});
    snake->snakeRenderer->width = 0.45f;
    levels->Init();
    const Levels& step = levels->level->levels[0];
    const engine::Vector2 expected[] = {{1.1f, 0.2f}, {2.0f, 0.3f}, {1.9f, 0.7f}, {4.1f, 0.7f}};
    ASSERT_EQ(step.points.size(), std::size(expected));
    for (size_t i = 0; i < step.points.size(); ++i) {
        engine::Vector3 p = step.points[i]->position();
        EXPECT_NEAR(p.x, expected[i].x, 1e-4f) << "point " << i;
        EXPECT_NEAR(p.y, expected[i].y, 1e-4f) << "point " << i;
        EXPECT_EQ(p.z, 0) << "point " << i;
    }
    engine::Vector3 target = step.targetPoint->position();
    EXPECT_NEAR(target.y, 0.7f, 1e-4f);
    EXPECT_EQ(target.z, 0) << "the live target comes forward from z = -1";
    EXPECT_NEAR(levels->level->startPoint->position().y, 0.2f, 1e-4f);
}

}  // namespace
}  // namespace Reachling::testing
