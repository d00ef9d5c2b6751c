/*
 * Checks a filled 2D shape from its outline to the draw list: placing vertices in the world,
 * triangulating them, colouring them and leaving out shapes that have nothing to show. The fixture
 * builds one L-shaped component on an object, and the tests change it and then look at the next
 * frame's list. A frame is a tick followed by a gather, so changes are judged by what is really
 * drawn.
 */
#include "engine/shapes/Shape2D.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

class Shape2DTest : public ::testing::Test {
protected:
    Shape2DTest()
        : object(engine.CreateObject("Platform(Clone)")), shape(object.AddComponent<Shape2D>()) {
        shape.SetVertices(kLShape);
        shape.fillColor = {0.2f, 0.4f, 0.6f, 1};
    }

    const DrawList& Frame() {
        engine.Tick();
        return engine.Module<RenderModule>().Gather(engine);
    }

    // Six corners with one reflex corner at (1, 1), so a plain fan from an arbitrary corner would
    // not do as a triangulation.
    static inline const std::vector<Vector2> kLShape{{0, 0}, {3, 0}, {3, 1},
                                                     {1, 1}, {1, 3}, {0, 3}};

    // The order of these members matters: object is created by engine and shape by object, and the
    // constructor's initialisers run in this order.
    Engine engine;
    GameObject& object;
    Shape2D& shape;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(Shape2DTest, WorldVerticesFollowTheTransformAndItsParent) {
    GameObject& level = engine.CreateObject("level");
    level.transform().SetPosition({10, 0, 0});
    object.transform().SetParent(&level.transform(), false);
    object.transform().SetLocalPosition({0, 2, 0});
    object.transform().SetLocalEulerAngles({0, 0, 90});
    object.transform().SetLocalScale({2, 2, 1});
    // Local (3, 0): scaled to (6, 0), turned a quarter to (0, 6), moved to (10, 8).
    ExpectNear(shape.WorldVertex(1), {10, 8, 0});
    // Starts with a stale element to show that the call replaces the contents: appending would
    // give 7 vertices instead of 6.
    std::vector<Vector3> world{{99, 99, 99}};
    shape.GetWorldVertices(world);
    ASSERT_EQ(world.size(), kLShape.size());
    for (size_t i = 0; i < world.size(); ++i) {
        ExpectNear(world[i], object.transform().TransformPoint(Vector3(kLShape[i])));
    }
    // The outline spans 0 to 3 on both axes, so 0 to 6 once scaled. The quarter turn makes x run
    // from -6 to 0, and the move by (10, 2) gives 4 to 10 and 2 to 8.
    Bounds box = shape.bounds();
    ExpectNear(box.min(), {4, 2, 0});
    ExpectNear(box.max(), {10, 8, 0});
}

TEST_F(Shape2DTest, DrawsItsTriangulatedFillInWorldSpace) {
    object.transform().SetPosition({1, -2, 3});
    shape.sortingOrder = 7;
    shape.SetSortingLayerID(engine.Module<RenderModule>().sortingLayers().FindId("Background"));
    const DrawList& list = Frame();
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.texture, nullptr);
    EXPECT_EQ(item.sortingOrder, 7);
    EXPECT_EQ(item.sortingLayer, shape.sortingLayerID());
    EXPECT_FLOAT_EQ(item.depth, 3);
    ASSERT_EQ(item.vertexCount, kLShape.size());
    ASSERT_EQ(item.indexCount, shape.triangles().size());
    // Six corners give 6 - 2 = 4 triangles of three indices.
    EXPECT_EQ(shape.triangles().size(), 12u);
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        const Vertex& v = list.vertices()[item.firstVertex + i];
        EXPECT_NEAR(v.position.x, kLShape[i].x + 1, 1e-5f);
        EXPECT_NEAR(v.position.y, kLShape[i].y - 2, 1e-5f);
        EXPECT_EQ(v.color, shape.fillColor);
    }
    for (uint32_t i = 0; i < item.indexCount; ++i) {
        // Indices count from the item's own first vertex, not from the start of the list.
        EXPECT_EQ(list.indices()[item.firstIndex + i], static_cast<uint32_t>(shape.triangles()[i]));
    }
}

TEST_F(Shape2DTest, MaterialColourTintsTheFill) {
    shape.material().color = {0.5f, 0.5f, 0.5f, 0.5f};
    const DrawList& list = Frame();
    ASSERT_EQ(list.size(), 1u);
    // Each channel is the product of fill and material, alpha included. Halving a float is exact,
    // so the colours can be compared for equality.
    EXPECT_EQ(list.vertices()[0].color, (Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

TEST_F(Shape2DTest, DrawsNothingWhenTransparentDisabledOrDestroyed) {
    shape.fillColor = Color::Clear();
    EXPECT_EQ(Frame().size(), 0u);
    shape.fillColor = Color::Black();
    EXPECT_EQ(Frame().size(), 1u);
    shape.SetEnabled(false);
    EXPECT_EQ(Frame().size(), 0u);
    shape.SetEnabled(true);
    EXPECT_EQ(Frame().size(), 1u);
    // Replaced by its owner: gone from the next frame on.
    engine.DestroyImmediate(&shape);
    EXPECT_EQ(Frame().size(), 0u);
}

TEST_F(Shape2DTest, NewVerticesAreTriangulatedAgain) {
    shape.SetVertices({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(shape.triangles().size(), 3u);
    EXPECT_EQ(Frame().items()[0].vertexCount, 3u);
    // Two points are kept as vertices but enclose nothing, so no draw item comes of them.
    shape.SetVertices({{0, 0}, {1, 0}});
    EXPECT_TRUE(shape.triangles().empty());
    EXPECT_EQ(Frame().size(), 0u);
    EXPECT_EQ(shape.vertexCount(), 2);
}

}  // namespace
