#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/render/VectorLine.h"
#include "game/character/SnakeRenderer.h"

namespace Reachling::testing {
namespace {

class SnakeRendererTest : public GameFixture {};

// An arrival sets the body up again on the line it already has; a fade of the body before
// must not carry on into the new one.
TEST_F(SnakeRendererTest, ASetUpDuringAFadeShowsTheNewBodyWhole) {
    StartLevel({{0, 0}, {{{{3, 0}}, {7, 0}}}});
    SnakeRenderer& renderer = *snake->snakeRenderer;
    renderer.FadeVectorLine(nullptr, 0, false);
    Run(3);
    renderer.Init();
    Run(30);
    const engine::VectorLine* line = renderer.line.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->color.a, 1);
}

}  // namespace
}  // namespace Reachling::testing
