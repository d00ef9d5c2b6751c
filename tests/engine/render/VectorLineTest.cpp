/*
 * Checks what a vector line hands to the renderer, first as draw-list data and then as rendered
 * pixels. The draw-list tests create lines, call Draw, and let Frame tick the engine and gather
 * the list they inspect. The pixel tests use geometry whose colours can be worked out by hand and
 * probe it at world positions. Point edits wait for the next Draw, while colour and sorting reach
 * the next frame without one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorLine.h"
#include "engine/render/VectorLineCanvas.h"

using namespace engine;

namespace {

class VectorLineTest : public ::testing::Test {
protected:
    const DrawList& Frame() {
        engine.Tick();
        return engine.Module<RenderModule>().Gather(engine);
    }
    // Items point into one vertex array for the whole list, so an item's first vertex is found
    // through its firstVertex offset. Nothing here checks the index, so the list must hold that
    // item.
    const Vertex& FirstVertex(const DrawList& list, size_t item = 0) {
        return list.vertices()[list.items()[item].firstVertex];
    }

    // Create is given no engine, so lines rely on this one being alive. GoogleTest builds a new
    // fixture for each test, so lines and canvas don't carry over.
    Engine engine;
};

TEST_F(VectorLineTest, LinesShareOneCanvas) {
    VectorLine& a = VectorLine::Create("Line1", {{0, 0}, {1, 0}}, 0.3f);
    VectorLine& b = VectorLine::Create("Line2", {{0, 0}, {1, 0}}, 0.3f);
    ASSERT_NE(a.canvas(), nullptr);
    EXPECT_EQ(a.canvas(), b.canvas());
    EXPECT_EQ(a.canvas()->gameObject().name(), "VectorCanvas");
    EXPECT_EQ(a.transform().parent(), &a.canvas()->transform());
    EXPECT_EQ(a.gameObject().name(), "Line1");
}

TEST_F(VectorLineTest, DrawsOnlyOnceDrawnWithTheCanvasSorting) {
    VectorLine& line = VectorLine::Create("Line1", {{0, 0}, {1, 0}, {1, 1}}, 0.3f);
    EXPECT_TRUE(Frame().empty()) << "nothing shows before the first Draw";

    line.Draw();
    VectorLineCanvas& canvas = VectorLineCanvas::Shared(engine);
    // Sorting and layer change after Draw with no second Draw, so the frame has to pick them up
    // from the canvas itself.
    canvas.SetSortingLayerName("Snake");
    canvas.sortingOrder = 3;
    canvas.gameObject().SetLayer(15);  // set after the line exists; the line follows
    const DrawList& list = Frame();
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.sortingLayer, engine.Module<RenderModule>().sortingLayers().FindId("Snake"));
    EXPECT_EQ(item.sortingOrder, 3);
    EXPECT_EQ(item.layer, 15);
    EXPECT_EQ(item.space, DrawSpace::World);
}

TEST_F(VectorLineTest, OverrideSortingUsesTheLinesOwn) {
    VectorLine& line = VectorLine::Create("Line2", {{0, 0}, {1, 0}}, 0.3f);
    VectorLineCanvas::Shared(engine).sortingOrder = 3;
    line.overrideSorting = true;
    line.SetSortingLayerName("Snake");
    line.sortingOrder = -5;
    line.Draw();
    const DrawItem& item = Frame().items().at(0);
    EXPECT_EQ(item.sortingOrder, -5);
    EXPECT_EQ(item.sortingLayer, engine.Module<RenderModule>().sortingLayers().FindId("Snake"));
}

TEST_F(VectorLineTest, PointChangesShowAfterTheNextDraw) {
    VectorLine& line =
        VectorLine::Create("Line1", {{0, 0}, {1, 0}}, 0.5f, LineType::Continuous, LineJoin::None);
    line.Draw();
    EXPECT_FLOAT_EQ(FirstVertex(Frame()).position.x, 0);

    line.points[0] = {-3, 0};
    line.points.push_back({1, 2});
    EXPECT_FLOAT_EQ(FirstVertex(Frame()).position.x, 0) << "not redrawn yet";
    // The length comes from the last Draw too; the edited points would already measure 6.
    EXPECT_FLOAT_EQ(line.length(), 1);

    line.Draw();
    const DrawList& list = Frame();
    EXPECT_FLOAT_EQ(FirstVertex(list).position.x, -3);
    // From (-3, 0) to (1, 0) is 4, and on to (1, 2) is 2 more.
    EXPECT_FLOAT_EQ(line.length(), 6);
    EXPECT_EQ(list.items()[0].indexCount, 12u) << "two segments, two triangles each";
}

TEST_F(VectorLineTest, ColourAndMaterialApplyWithoutRedraw) {
    VectorLine& line = VectorLine::Create("Line1", {{0, 0}, {1, 0}}, 0.5f);
    line.Draw();
    line.color = {1, 1, 1, 0.5f};
    line.material().color = {1, 0, 0, 1};
    // The colours multiply per channel: {1, 1, 1, 0.5} times {1, 0, 0, 1} gives {1, 0, 0, 0.5}.
    EXPECT_EQ(FirstVertex(Frame()).color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(VectorLineTest, DestroyRemovesTheLineAndClearsTheHandle) {
    Ref<VectorLine> line = &VectorLine::Create("Line1", {{0, 0}, {1, 0}}, 0.5f);
    line->Draw();
    EXPECT_EQ(Frame().size(), 1u);
    // Destroy empties the caller's handle, so the repeated call below passes an empty one and must
    // accept it.
    VectorLine::Destroy(line);
    EXPECT_FALSE(line);
    EXPECT_TRUE(Frame().empty());
    VectorLine::Destroy(line);  // a second time is harmless
}

// Pixels: 40 per world unit, origin at the target's pixel (100, 200).
class VectorLinePixelTest : public RenderFixture {};

struct JoinPixel {
    LineJoin join;
    Vector2 probe;
    bool lit;
};

class VectorLineJoinPixelTest : public RenderFixture,
                                public ::testing::WithParamInterface<JoinPixel> {};

TEST_P(VectorLineJoinPixelTest, OuterCornerPixel) {
    // Turns left at (1, -1); the outside of the corner is towards (+x, -y), radius 0.5.
    VectorLine& line = VectorLine::Create("Line", {{-2, -1}, {1, -1}, {1, 2}}, 1,
                                          LineType::Continuous, GetParam().join);
    line.color = {1, 0, 0, 1};
    line.Draw();
    Frame();
    EXPECT_TRUE(Near(At(GetParam().probe), GetParam().lit ? Color{1, 0, 0, 1} : Color::Black()));
    EXPECT_TRUE(Near(At({0, -1}), {1, 0, 0, 1}));
}

// With width 1 the square outer corner lies at (1.5, -1.5). The probe at (1.3, -1.3) is 0.3 *
// sqrt(2) = 0.42 from the joint, inside the 0.5 radius that Fill covers. The one at (1.45, -1.45)
// is 0.64 away, which Fill misses and Weld reaches. With None the segments stop at x = 1 and y =
// -1, which leaves that quadrant empty.
INSTANTIATE_TEST_SUITE_P(Joins, VectorLineJoinPixelTest,
                         ::testing::Values(JoinPixel{LineJoin::Fill, {1.3f, -1.3f}, true},
                                           JoinPixel{LineJoin::Fill, {1.45f, -1.45f}, false},
                                           JoinPixel{LineJoin::Weld, {1.45f, -1.45f}, true},
                                           JoinPixel{LineJoin::None, {1.3f, -1.3f}, false}));

// A texture of a white texel then a black one, repeating every unit of u.
std::shared_ptr<Material> Stripes() {
    auto texture = Texture::FromPixels(2, 1, {255, 255, 255, 255, 0, 0, 0, 255});
    // Nearest keeps a hard edge at u = 0.5, so a probe reads pure white or pure black instead of a
    // blend of the two texels.
    texture->filter = TextureFilter::Nearest;
    texture->wrap = TextureWrap::Repeat;
    return Material::Textured(texture);
}

TEST_F(VectorLinePixelTest, ContinuousTextureRunsOnAroundCorners) {
    // 1.5 units along x, then up: the second segment starts at u = 1.5 (black half).
    VectorLine& line = VectorLine::Create("Line", {{-2, -1}, {-0.5f, -1}, {-0.5f, 2}}, 0.5f);
    line.SetSharedMaterial(Stripes());
    line.continuousTexture = true;
    line.textureScale = 1;
    line.Draw();
    Frame();
    EXPECT_TRUE(Near(At({-1.75f, -1}), Color::White()));
    EXPECT_TRUE(Near(At({-1.25f, -1}), Color::Black()));
    EXPECT_TRUE(Near(At({-0.5f, -0.75f}), Color::Black())) << "u = 1.75 after the corner";
    EXPECT_TRUE(Near(At({-0.5f, -0.25f}), Color::White())) << "u = 2.25";
    EXPECT_TRUE(Near(At({-0.5f, 0.25f}), Color::Black())) << "u = 2.75";

    // Per segment, the second segment maps the texture once from its own start.
    line.continuousTexture = false;
    line.Draw();
    Frame();
    // The second segment is 3 units long, so 0.25 up it gives u = 0.25 / 3, and 2.5 up it gives
    // 2.5 / 3.
    EXPECT_TRUE(Near(At({-0.5f, -0.75f}), Color::White())) << "u = 0.08";
    EXPECT_TRUE(Near(At({-0.5f, 1.5f}), Color::Black())) << "u = 0.83";
}

TEST_F(VectorLinePixelTest, TextureScaleRepeatsMoreOften) {
    VectorLine& line = VectorLine::Create("Line", {{-2, 0}, {2, 0}}, 0.5f);
    line.SetSharedMaterial(Stripes());
    line.continuousTexture = true;
    line.textureScale = 2;  // a stripe pair every half unit
    line.Draw();
    Frame();
    EXPECT_TRUE(Near(At({-1.9f, 0}), Color::White()));
    EXPECT_TRUE(Near(At({-1.65f, 0}), Color::Black()));
    // This probe is 0.6 units from the start, so u = 1.2 and it is white again; at a scale of 1 it
    // would be 0.6 and black.
    EXPECT_TRUE(Near(At({-1.4f, 0}), Color::White()));
}

}  // namespace
