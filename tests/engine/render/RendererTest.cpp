/*
 * Checks what renderers contribute to the draw list, without drawing a pixel. Sprites and meshes
 * are set up on engine objects, RenderModule::Gather collects them into a list, and the tests read
 * its items and world-space vertices. Covered are bounds, tint and sorting data, shared against
 * own materials, which renderers are left out, and the reuse of mesh vertices between frames. That
 * reuse is why some tests gather twice, with a change in between.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class RendererTest : public ::testing::Test {
protected:
    // The pivot is a fraction of the size: the default centres the sprite on its object, {0, 0}
    // puts the lower left corner there.
    SpriteRenderer& MakeSprite(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        auto& renderer = engine.CreateObject("Sprite").AddComponent<SpriteRenderer>();
        renderer.sprite = Sprite::Solid(size, pivot);
        return renderer;
    }
    // The renderer finds its mesh through the filter on the same object. A null mesh is accepted,
    // which gives a filter with nothing in it.
    MeshRenderer& MakeMesh(std::shared_ptr<Mesh> mesh) {
        GameObject& object = engine.CreateObject("Mesh");
        object.AddComponent<MeshFilter>().mesh = std::move(mesh);
        return object.AddComponent<MeshRenderer>();
    }
    // Builds the picture on request, with no Tick and no target needed.
    const DrawList& Gather() { return engine.Module<RenderModule>().Gather(engine); }

    Engine engine;
};

// Two triangles share the diagonal from vertex 0 to vertex 2. Vertex 2 has both position and
// texture coordinate (1, 1), so scale, tiling and offset all show in it, and the tests read that
// one.
std::shared_ptr<Mesh> UnitSquare() {
    auto mesh = Mesh::Create();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The vertices were assigned directly, so the bounds have to be worked out from them here.
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

// Counts how often it is asked for its picture.
class CountingRenderer : public Renderer {
public:
    int draws = 0;
    // Empty bounds do not keep a renderer from being asked to draw.
    Bounds bounds() const override { return {}; }
    void Draw(DrawList& /*list*/) override { ++draws; }
};

TEST_F(RendererTest, FramesNobodyDrawsBuildNoPicture) {
    auto& renderer = engine.CreateObject("Counted").AddComponent<CountingRenderer>();
    for (int i = 0; i < 3; ++i) {
        engine.Tick();
    }
    EXPECT_EQ(renderer.draws, 0);
    // The three ticks alone asked for nothing; this one request accounts for the single draw.
    Gather();
    EXPECT_EQ(renderer.draws, 1);
}

TEST_F(RendererTest, SpriteBoundsFollowTransformPivotAndFlip) {
    SpriteRenderer& sprite = MakeSprite({2, 1}, {0, 0});
    sprite.transform().SetPosition({10, 5, 3});
    EXPECT_EQ(sprite.bounds().min(), (Vector3{10, 5, 3}));
    EXPECT_EQ(sprite.bounds().max(), (Vector3{12, 6, 3}));

    // The zone test reads the world width: twice the half-width.
    sprite.transform().SetLocalScale({1.5f, 2, 1});
    EXPECT_FLOAT_EQ(sprite.bounds().extents.x * 2, 3);

    // Flipping mirrors about the pivot.
    sprite.flipX = true;
    // The scaled sprite is 2 * 1.5 = 3 wide with its pivot on the left edge at x = 10, so the
    // mirror image runs from 7 to 10.
    EXPECT_FLOAT_EQ(sprite.bounds().min().x, 7);
    EXPECT_FLOAT_EQ(sprite.bounds().max().x, 10);

    sprite.flipX = false;
    sprite.transform().SetLocalScale({1, 1, 1});
    // A quarter turn anticlockwise about (10, 5) sends the height of 1 to the left, down to x = 9,
    // and the width of 2 upwards, to y = 7.
    sprite.transform().SetEulerAngles({0, 0, 90});
    EXPECT_NEAR(sprite.bounds().min().x, 9, 1e-5f);
    EXPECT_NEAR(sprite.bounds().max().y, 7, 1e-5f);
}

TEST_F(RendererTest, SpriteFromTextureRectHasPixelsPerUnitSizeAndRectUvs) {
    auto texture = Texture::Create(200, 100);
    // At 50 pixels per unit the 100 by 50 rectangle is 2 by 1 units. Its coordinates are fractions
    // of the 200 by 100 texture: 50/200 = 0.25 for the left edge, 100/200 and 50/100 for the size.
    auto sprite = Sprite::Create(texture, Rect{50, 0, 100, 50}, {0.5f, 0.5f}, 50);
    EXPECT_EQ(sprite->size(), (Vector2{2, 1}));
    EXPECT_EQ(sprite->uvRect(), (Rect{0.25f, 0, 0.5f, 0.5f}));
    // The whole 200 by 100 texture also comes out as 2 by 1, so the default is 100 pixels per
    // unit.
    EXPECT_EQ(Sprite::Create(texture)->size(), (Vector2{2, 1}));
}

TEST_F(RendererTest, SpriteItemCarriesTintSortingLayerAndDepth) {
    SpriteRenderer& sprite = MakeSprite({1, 1});
    sprite.gameObject().SetLayer(7);
    sprite.transform().SetPosition({0, 0, 4});
    sprite.color = {1, 0.5f, 0.25f, 0.5f};
    sprite.SetSharedMaterial(Material::Create());
    // The material's colour multiplies the sprite's channel by channel: red 1 * 0.5, green 0.5 *
    // 1, and so on, giving the vertex colour checked below.
    sprite.sharedMaterial()->color = {0.5f, 1, 1, 1};
    sprite.SetSortingLayerName("Snake Face");
    sprite.sortingOrder = 12;

    const DrawList& list = Gather();
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.layer, 7);
    EXPECT_EQ(item.sortingLayer,
              engine.Module<RenderModule>().sortingLayers().FindId("Snake Face"));
    EXPECT_EQ(item.sortingOrder, 12);
    EXPECT_FLOAT_EQ(item.depth, 4);
    EXPECT_EQ(item.texture, nullptr);
    EXPECT_EQ(list.vertices()[0].color, (Color{0.5f, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(sprite.sortingLayerName(), "Snake Face");
}

TEST_F(RendererTest, UnknownSortingLayerFallsBackToDefaultWithAWarning) {
    std::vector<std::string> lines;
    Log::SetStderrEnabled(false);
    int sink = Log::AddSink(
        [&](LogLevel, std::string_view message, std::string_view) { lines.emplace_back(message); });
    SpriteRenderer& sprite = MakeSprite({1, 1});
    // A known name logs nothing, so the single line expected at the end must come from the
    // misspelt one.
    sprite.SetSortingLayerName("Snake");
    sprite.SetSortingLayerName("Snaek");
    // The sink writes to a local vector by reference, so it is removed before the vector goes, and
    // ahead of the ASSERT that could leave the test early.
    Log::RemoveSink(sink);
    Log::SetStderrEnabled(true);
    EXPECT_EQ(sprite.sortingLayerName(), "Default");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Snaek"), std::string::npos);
}

TEST_F(RendererTest, OwnMaterialIsACopyAndSharedMaterialIsShared) {
    auto shared = Material::Create();
    SpriteRenderer& a = MakeSprite({1, 1});
    SpriteRenderer& b = MakeSprite({1, 1});
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    shared->color = Color::Black();
    EXPECT_EQ(b.sharedMaterial()->color, Color::Black());

    // The first call to material() gives `a` a copy of its own, so turning it white leaves the
    // shared one black.
    a.material().color = Color::White();
    EXPECT_EQ(shared->color, Color::Black());
    EXPECT_NE(a.sharedMaterial(), shared);
    EXPECT_EQ(&a.material(), a.sharedMaterial().get());  // the copy is made once
    EXPECT_EQ(MakeSprite({1, 1}).material().shader, "Sprites/Default");
}

TEST_F(RendererTest, OnlyActiveEnabledLiveRenderersDraw) {
    SpriteRenderer& shown = MakeSprite({1, 1});
    SpriteRenderer& disabled = MakeSprite({1, 1});
    SpriteRenderer& inactive = MakeSprite({1, 1});
    SpriteRenderer& destroyed = MakeSprite({1, 1});
    MakeSprite({1, 1}).sprite = nullptr;  // nothing to draw
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    engine.DestroyImmediate(&destroyed.gameObject());
    // Marks the one sprite that should survive, so the check below shows which was drawn and not
    // just how many.
    shown.sortingOrder = 3;
    const DrawList& list = Gather();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].sortingOrder, 3);
}

TEST_F(RendererTest, MeshRendererTransformsVerticesAndAppliesMaterial) {
    auto mesh = UnitSquare();
    mesh->colors = {Color::White(), Color::White(), {1, 0, 0, 1}, Color::White()};
    MeshRenderer& renderer = MakeMesh(mesh);
    renderer.transform().SetPosition({2, 3, 0});
    renderer.transform().SetLocalScale({2, 2, 1});
    auto texture = Texture::Create(4, 4);
    // Texture coordinates are scaled, then offset: (1, 1) * (2, 3) + (0.5, 0) = (2.5, 3). The
    // vertex's red and the half-transparent material multiply to {1, 0, 0, 0.5}.
    renderer.SetSharedMaterial(Material::Textured(texture, {2, 3}, {0.5f, 0}, {1, 1, 1, 0.5f}));

    const DrawList& list = Gather();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].texture, texture.get());
    EXPECT_EQ(list.items()[0].indexCount, 6u);
    const Vertex& corner = list.vertices()[2];
    EXPECT_EQ(corner.position, (Vector2{4, 5}));
    EXPECT_EQ(corner.uv, (Vector2{2.5f, 3}));
    EXPECT_EQ(corner.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(renderer.bounds().min(), (Vector3{2, 3, 0}));
    EXPECT_EQ(renderer.bounds().max(), (Vector3{4, 5, 0}));
}

TEST_F(RendererTest, MeshRendererSkipsMissingOrBrokenMeshes) {
    auto broken = UnitSquare();
    // Index 4 is one past the last of the four vertices.
    broken->triangles = {0, 1, 4};
    auto partial = UnitSquare();
    // Five indices are left, which do not make whole triangles.
    partial->triangles.pop_back();
    MakeMesh(broken);
    MakeMesh(partial);
    MakeMesh(Mesh::Create());
    MakeMesh(nullptr);
    engine.CreateObject("No filter").AddComponent<MeshRenderer>();
    EXPECT_TRUE(Gather().empty());
}

// A mesh renderer reuses the world vertices of its last frame; each change must show on the
// next frame all the same.
// Each case has an engine of its own, and one engine runs at a time: no fixture.
TEST(MeshRendererRedrawTest, RedrawsWhatChangedSinceTheLastFrame) {
    // One row: `make` applies a single change to a mesh that has been gathered once, and `corner`
    // is what vertex 2 must be at the next gather.
    struct Case {
        const char* change;
        std::function<void(Engine&, MeshRenderer&, Mesh&)> make;
        Vertex corner;  // vertex 2, the (1, 1) corner, after the change
    };
    const Vertex before{{1, 1}, Color::White(), {1, 1}};
    const std::vector<Case> cases = {
        {"nothing", [](Engine&, MeshRenderer&, Mesh&) {}, before},
        {"position",
         [](Engine&, MeshRenderer& r, Mesh&) {
             r.transform().SetPosition({2, 0, 0});
         },
         {{3, 1}, Color::White(), {1, 1}}},
        {"parent's scale",
         [](Engine& engine, MeshRenderer& r, Mesh&) {
             Transform& parent = engine.CreateObject("Parent").transform();
             // With false the child keeps its local values, so the parent's scale reaches the
             // corner: (1, 1) becomes (3, 2).
             r.transform().SetParent(&parent, false);
             parent.SetLocalScale({3, 2, 1});
         },
         {{3, 2}, Color::White(), {1, 1}}},
        {"material colour",
         [](Engine&, MeshRenderer& r, Mesh&) {
             r.material().color = {0, 1, 0, 1};
         },
         {{1, 1}, {0, 1, 0, 1}, {1, 1}}},
        {"texture offset",
         [](Engine&, MeshRenderer& r, Mesh&) {
             r.material().mainTextureOffset = {0.5f, 0};
         },
         {{1, 1}, Color::White(), {1.5f, 1}}},
        {"vertices, marked",
         [](Engine&, MeshRenderer&, Mesh& m) {
             m.vertices[2] = {5, 5, 0};
             // A write into the existing vertices leaves their number as it was, so the mesh is
             // told about it.
             m.MarkChanged();
         },
         {{5, 5}, Color::White(), {1, 1}}},
        {"colours added",
         [](Engine&, MeshRenderer&, Mesh& m) {
             // Colours on a mesh that had none have to show even without MarkChanged().
             m.colors.assign(4, {1, 0, 0, 1});
         },
         {{1, 1}, {1, 0, 0, 1}, {1, 1}}},
        {"another mesh",
         [](Engine&, MeshRenderer& r, Mesh&) {
             auto other = UnitSquare();
             other->vertices[2] = {7, 7, 0};
             other->RecalculateBounds();
             r.GetComponent<MeshFilter>()->mesh = other;
         },
         {{7, 7}, Color::White(), {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Engine fresh;
        auto mesh = UnitSquare();
        GameObject& object = fresh.CreateObject("Mesh");
        object.AddComponent<MeshFilter>().mesh = mesh;
        auto& renderer = object.AddComponent<MeshRenderer>();
        RenderModule& frames = fresh.Module<RenderModule>();
        // This first gather gives the renderer vertices to reuse. Without it the second would
        // build everything anew and a missed change could not show.
        ASSERT_EQ(frames.Gather(fresh).vertices()[2].position, before.position);
        c.make(fresh, renderer, *mesh);
        const DrawList& list = frames.Gather(fresh);
        ASSERT_EQ(list.size(), 1u);
        const Vertex& corner = list.vertices()[2];
        EXPECT_EQ(corner.position, c.corner.position);
        EXPECT_EQ(corner.color, c.corner.color);
        EXPECT_EQ(corner.uv, c.corner.uv);
    }
}

TEST_F(RendererTest, MeshRendererChecksAMeshAgainWhenItChanges) {
    auto mesh = UnitSquare();
    MakeMesh(mesh);
    ASSERT_EQ(Gather().size(), 1u);
    mesh->triangles[5] = 9;
    // The triangles are edited in place, so each edit is followed by MarkChanged() to have them
    // checked again. Index 9 is out of range for four vertices; putting 3 back makes the mesh
    // drawable once more.
    mesh->MarkChanged();
    EXPECT_TRUE(Gather().empty());
    mesh->triangles[5] = 3;
    mesh->MarkChanged();
    EXPECT_EQ(Gather().size(), 1u);
}

TEST(Mesh, BoundsCoverTheVerticesAndClearEmptiesEverything) {
    Mesh mesh;
    mesh.vertices = {{-1, 2, 0}, {3, -4, 1}, {0, 0, -1}};
    mesh.RecalculateBounds();
    // The bounds take the extremes of each axis separately, so this corner is not one of the three
    // vertices.
    EXPECT_EQ(mesh.bounds().min(), (Vector3{-1, -4, -1}));
    EXPECT_EQ(mesh.bounds().max(), (Vector3{3, 2, 1}));
    mesh.Clear();
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_EQ(mesh.bounds(), Bounds{});
}
