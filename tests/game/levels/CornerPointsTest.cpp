/*
 * Generates named corner points from a shape's vertices, for both tools that offer this, and reads
 * them back from the "Points" child. The points are sorted by distance before they are numbered,
 * and generating again replaces the whole set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/Block.h"
#include "game/levels/PlatformPoints.h"

namespace Reachling {
namespace {

using engine::Vector2;

// The points' names and positions under the tool's "Points" object, in child order.
template <class Tool>
std::vector<std::pair<std::string, Vector2>> Generated(const Tool& tool) {
    // Positions are read in world space, so expected values include the object's place at x = 10.
    std::vector<std::pair<std::string, Vector2>> out;
    for (engine::Transform* child : tool.pointsParent->children()) {
        out.emplace_back(child->gameObject().name(), child->position().xy());
    }
    return out;
}

// Serves both tools. The object stands away from the origin so that local and world positions
// cannot be mixed up unnoticed.
template <class Tool>
Tool& MakeTool(engine::Engine& engine, std::vector<Vector2> vertices) {
    engine::GameObject& object = engine.CreateObject("Shape");
    object.transform().SetPosition({10, 0, 0});
    object.AddComponent<engine::Shape2D>().SetVertices(std::move(vertices));
    return object.AddComponent<Tool>();
}

TEST(CornerPointsTest, PointsComeNearestFirstToBelowLeftAndEqualDistancesKeepTheirOrder) {
    engine::Engine engine;
    // The reference point is (10 - 1, 0 - 1) = (9, -1); (9, 1) and (11, -1) are both 2 away.
    PlatformPoints& platform =
        MakeTool<PlatformPoints>(engine, {{-1, 1}, {1, -1}, {3, 0}, {-1, -1}});
    platform.GeneratePoints();
    ASSERT_TRUE(platform.pointsParent);
    EXPECT_EQ(platform.pointsParent->parent(), &platform.transform());
    EXPECT_EQ(platform.pointsParent->gameObject().name(), "Points");
    const std::vector<std::pair<std::string, Vector2>> expected = {
        {"Point 1", {9, -1}}, {"Point 2", {9, 1}}, {"Point 3", {11, -1}}, {"Point 4", {13, 0}}};
    // The distances are 0, 2, 2 and about 4.12; the tied pair keeps the order of its vertices.
    EXPECT_EQ(Generated(platform), expected);
    EXPECT_EQ(platform.corners.size(), 4u);
}

TEST(CornerPointsTest, GeneratingAgainReplacesThePointsAndABlockDoesTheSame) {
    engine::Engine engine;
    Block& block = MakeTool<Block>(engine, {{0, 0}, {2, 0}, {2, 2}});
    block.GeneratePoints();
    engine::Ref<engine::Transform> first = block.pointsParent;
    block.GeneratePoints();
    // Null without a tick in between: the old parent is destroyed during the second call.
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_TRUE(block.pointsParent);
    EXPECT_EQ(block.transform().childCount(), 1) << "the old points went at once";
    EXPECT_EQ(Generated(block).size(), 3u);
    block.AddTransform({5, 5, 0}, 9);
    // The index counts from zero and the name from one, so 9 gives "Point 10". The position is
    // taken as a world position.
    EXPECT_EQ(Generated(block).back(), (std::pair<std::string, Vector2>{"Point 10", {5, 5}}));
}

}  // namespace
}  // namespace Reachling
