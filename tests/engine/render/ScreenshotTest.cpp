/*
 * Draws real frames into an offscreen target and checks colours at chosen points. Scenes are built
 * from solid quads or from meshes and sprites with a four-colour texture, whose colours tell which
 * texel reached a pixel and so expose flips, tiling, offsets and clipping. A changed scene needs
 * another Frame() before it is probed, since pixels keep what was last drawn. World points go
 * through the fixture's camera, while direct pixel reads count rows from the bottom.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Channels of just 0 and 1 survive eight-bit storage exactly, so Near() has no rounding to forgive
// where these are drawn opaque.
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Two by two texels, nearest sampling: red, green on the top row; blue, white below.
std::shared_ptr<Texture> Quadrants(TextureWrap wrap) {
    auto texture = Texture::FromPixels(
        2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    texture->wrap = wrap;
    // Nearest sampling keeps hard edges between the texels; a smooth filter would mix neighbours
    // and blur the colours the tests look for.
    texture->filter = TextureFilter::Nearest;
    return texture;
}

class Screenshot : public RenderFixture {
protected:
    // A square mesh from `lo` to `hi` (world), its texture coordinates running `uvMax` across.
    MeshRenderer& TexturedSquare(Vector2 lo, Vector2 hi, float uvMax,
                                 std::shared_ptr<Texture> texture) {
        auto mesh = Mesh::Create();
        mesh->vertices = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        // (0, 0) is the lower left corner, and the texture's top row appears at the top of the
        // square. A uvMax above 1 runs past the texture, so the wrap mode decides what shows
        // there.
        mesh->uv = {{0, 0}, {uvMax, 0}, {uvMax, uvMax}, {0, uvMax}};
        mesh->RecalculateBounds();
        GameObject& object = engine.CreateObject("Textured");
        object.AddComponent<MeshFilter>().mesh = mesh;
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(Material::Textured(std::move(texture)));
        return renderer;
    }
};

}  // namespace

TEST_F(Screenshot, QuadShowsItsColourInsideAndBackgroundOutside) {
    camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    // Covers 0 to 2 on both axes, so (1.9, 0.1) is just inside a corner and (2.1, 1) just outside
    // the right edge.
    Quad({1, 1, 0}, {2, 2}, kRed);
    Frame();
    EXPECT_TRUE(Near(At({1, 1}), kRed));
    EXPECT_TRUE(Near(At({1.9f, 0.1f}), kRed));
    EXPECT_TRUE(Near(At({2.1f, 1}), {0.2f, 0.3f, 0.4f, 1}));
    EXPECT_TRUE(Near(At({-1, -1}), {0.2f, 0.3f, 0.4f, 1}));
    // The pixel the camera maths names: world (1.5, 1.5) is at screen (160, 260).
    EXPECT_TRUE(Near(target.ReadPixel(160, 260), kRed));
    // The right edge at world x = 2 falls on pixel 100 + 40 * 2 = 180; one more is clear of it.
    EXPECT_TRUE(Near(target.ReadPixel(100 + 40 * 2 + 1, 260), {0.2f, 0.3f, 0.4f, 1}));
}

TEST_F(Screenshot, OverlapIsWonBySortingLayerThenOrderThenDepth) {
    struct Side {
        const char* layer;
        int order;
        float z;
    };
    struct Case {
        const char* what;
        Side first;
        Side second;
        bool firstWins;
    };
    // The quads are created in the order first, second, so in the full tie the second wins by
    // coming later.
    const Case cases[] = {
        {"later layer wins over a higher order", {"Snake", -10, 0}, {"Target", 10, 0}, true},
        {"higher order wins on one layer", {"Default", 2, 0}, {"Default", 1, 0}, true},
        {"nearer (smaller z) wins on equal order", {"Default", 0, -1}, {"Default", 0, 1}, true},
        {"the later one wins when all is equal", {"Default", 0, 0}, {"Default", 0, 0}, false},
        {"UI Element is in front of everything",
         {"UI Element", -100, 5},
         {"Snake Face", 100, -5},
         true},
    };
    for (const Case& c : cases) {
        auto& a = Quad({0, 0, c.first.z}, {2, 2}, kRed, c.first.layer, c.first.order);
        auto& b = Quad({0.5f, 0, c.second.z}, {2, 2}, kBlue, c.second.layer, c.second.order);
        Frame();
        // The first quad covers x from -1 to 1, the second from -0.5 to 1.5. 0.25 lies in both,
        // while -0.75 and 1.25 lie in one each and prove that the loser was drawn at all.
        EXPECT_TRUE(Near(At({0.25f, 0}), c.firstWins ? kRed : kBlue)) << c.what;
        EXPECT_TRUE(Near(At({-0.75f, 0}), kRed)) << c.what;
        EXPECT_TRUE(Near(At({1.25f, 0}), kBlue)) << c.what;
        // Removed at once, so the next case's overlap is not decided by quads left from this one.
        engine.DestroyImmediate(&a.gameObject());
        engine.DestroyImmediate(&b.gameObject());
    }
}

TEST_F(Screenshot, AlphaBlendsOverWhatIsBehind) {
    Quad({0, 0, 0}, {4, 4}, kBlue);
    // Order 1 puts the red quad over the blue one whatever the tie rule; half of each colour then
    // remains.
    Quad({0, 0, 0}, {2, 2}, kRed, "Default", 1).SetAlpha(0.5f);
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), {0.5f, 0, 0.5f, 1}, 0.02f));
}

TEST_F(Screenshot, FitUvStretchesTheTextureOnceAndRepeatUvTilesIt) {
    // Fit: the 2x2 texture over a 4x4 square, each texel two units wide.
    TexturedSquare({-2, -4}, {2, 0}, 1, Quadrants(TextureWrap::Clamp));
    // Repeat: uv 0..4 over the same size, one texture (two texels) per unit.
    TexturedSquare({-2, 0.5f}, {2, 4.5f}, 4, Quadrants(TextureWrap::Repeat));
    Frame();
    EXPECT_TRUE(target.SavePng(ScreenshotPath("render_fit_and_repeat.png")));

    EXPECT_TRUE(Near(At({-1, -1}), kRed));   // top-left quadrant
    EXPECT_TRUE(Near(At({1, -1}), kGreen));  // top-right
    EXPECT_TRUE(Near(At({-1, -3}), kBlue));  // bottom-left
    EXPECT_TRUE(Near(At({1, -3}), Color::White()));

    // Every unit cell of the repeated square holds the whole texture.
    for (int cx = 0; cx < 4; ++cx) {
        for (int cy = 0; cy < 4; ++cy) {
            // The lower left corner of a one-unit cell. Its texels are half a unit wide, so
            // offsets of 0.25 and 0.75 hit their centres, away from the edges.
            Vector2 cell{-2.0f + static_cast<float>(cx), 0.5f + static_cast<float>(cy)};
            EXPECT_TRUE(Near(At(cell + Vector2{0.25f, 0.75f}), kRed)) << cx << "," << cy;
            EXPECT_TRUE(Near(At(cell + Vector2{0.75f, 0.75f}), kGreen)) << cx << "," << cy;
            EXPECT_TRUE(Near(At(cell + Vector2{0.25f, 0.25f}), kBlue)) << cx << "," << cy;
            EXPECT_TRUE(Near(At(cell + Vector2{0.75f, 0.25f}), Color::White())) << cx << "," << cy;
        }
    }
}

TEST_F(Screenshot, RepeatedTilesLeaveNoCracks) {
    // A fan of thin triangles with a repeating texture: every pixel inside is the texture's
    // colour, none shows the background through a seam.
    auto texture = Texture::Create(8, 8, kGreen);
    texture->wrap = TextureWrap::Repeat;
    auto mesh = Mesh::Create();
    const int spokes = 13;
    mesh->vertices.push_back({0, 0, 0});
    mesh->uv.push_back({0, 0});
    // Runs to `spokes` inclusive, so the last rim vertex repeats the first position with an index
    // of its own and closes the fan.
    for (int i = 0; i <= spokes; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / spokes;
        Vector3 p{2.4f * std::cos(a), 2.4f * std::sin(a), 0};
        mesh->vertices.push_back(p);
        // Coordinates reach 2.4 * 3.3, about 7.9, so the triangles cross several repeats of the
        // texture.
        mesh->uv.push_back(Vector2{p.x, p.y} * 3.3f);
        if (i > 0) {
            // The centre is vertex 0, so step i has just added vertex i + 1 and vertex i is the
            // rim point before it. Step 0 has no earlier rim point and adds no triangle.
            mesh->triangles.insert(mesh->triangles.end(), {0, i, i + 1});
        }
    }
    GameObject& object = engine.CreateObject("Fan");
    object.AddComponent<MeshFilter>().mesh = mesh;
    object.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Textured(texture));
    Frame();
    int holes = 0;
    // 60 pixels are 1.5 units, and the corners of this block are about 2.1 from the centre. The
    // fan's straight rim comes no closer than about 2.33, so all pixels read here belong inside
    // it.
    for (int y = 200 - 60; y <= 200 + 60; ++y) {
        for (int x = 100 - 60; x <= 100 + 60; ++x) {
            holes += Near(target.ReadPixel(x, y), kGreen) ? 0 : 1;
        }
    }
    EXPECT_EQ(holes, 0);
}

TEST_F(Screenshot, HugeTexturedTriangleFarOffScreenStillDrawsTheRightTexels) {
    // Thousands of screens across: the software rasteriser's integer maths overflows on such
    // triangles unless they are cut to the view. Its bottom-left texel covers the view.
    TexturedSquare({-1, -1}, {3999, 3999}, 1, Quadrants(TextureWrap::Clamp));
    Frame();
    target.SavePng(ScreenshotPath("huge.png"));
    EXPECT_TRUE(Near(At({0, 0}), kBlue));
    EXPECT_TRUE(Near(At({2.4f, 4.9f}), kBlue));
    // Cutting the triangles to the view must not move their true edges: the square starts at -1,
    // so -1.2 is still background.
    EXPECT_TRUE(Near(At({-1.2f, 0}), Color::Black()));
    EXPECT_TRUE(Near(At({0, -1.2f}), Color::Black()));
}

TEST_F(Screenshot, MaterialTilingAndOffsetMoveTheTexture) {
    auto& renderer = TexturedSquare({-2, -2}, {2, 2}, 1, Quadrants(TextureWrap::Repeat));
    // The left half now samples u from 0.5 to 1, the green column, and the right half from 1 to
    // 1.5, which wraps round to the red one. This needs the repeating texture.
    renderer.material().mainTextureOffset = {0.5f, 0};
    Frame();
    // Shifted by half a texture: the right half now shows the left column.
    EXPECT_TRUE(Near(At({1, 1}), kRed));
    EXPECT_TRUE(Near(At({-1, 1}), kGreen));

    renderer.material().mainTextureOffset = {0, 0};
    // Two repeats over four units make each texel one unit wide, so the colours alternate from one
    // unit to the next.
    renderer.material().mainTextureScale = {2, 2};
    Frame();
    EXPECT_TRUE(Near(At({-1.5f, 1.5f}), kRed));
    EXPECT_TRUE(Near(At({-0.5f, 1.5f}), kGreen));
    EXPECT_TRUE(Near(At({0.5f, 1.5f}), kRed));
}

TEST_F(Screenshot, SpriteFlipMirrorsItsPicture) {
    auto texture = Quadrants(TextureWrap::Clamp);
    auto& sprite = engine.CreateObject("Sprite").AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::Create(texture, {0.5f, 0.5f}, 1);  // two units square
    Frame();
    EXPECT_TRUE(Near(At({-0.5f, 0.5f}), kRed));
    sprite.flipX = true;
    Frame();
    EXPECT_TRUE(Near(At({-0.5f, 0.5f}), kGreen));
    // flipX is still on, so both flips together bring the bottom right texel, white, to the top
    // left.
    sprite.flipY = true;
    Frame();
    EXPECT_TRUE(Near(At({-0.5f, 0.5f}), Color::White()));
}

TEST_F(Screenshot, CamerasDrawTheirLayersInDepthOrder) {
    auto& onLayer5 = Quad({0, 0, 0}, {2, 2}, kRed);
    onLayer5.gameObject().SetLayer(5);
    Quad({2, 0, 0}, {1, 1}, kBlue);
    // Clears bit 5 alone: the main camera draws all layers but the red square's.
    camera->cullingMask = ~(1u << 5);

    // A second camera drawn after the main one, over it, showing only layer 5, zoomed in 2x.
    GameObject& object = engine.CreateObject("Overlay");
    object.transform().SetPosition({0, 0, -10});
    auto& overlay = object.AddComponent<Camera>();
    overlay.depth = 1;
    overlay.orthographicSize = 2.5f;
    overlay.cullingMask = 1u << 5;
    // Clearing here would wipe out the main camera's picture, the blue square included.
    overlay.clearFlags = CameraClear::Nothing;
    Frame();
    // The red square is seen only through the overlay: twice as large, from -2 to 2 in the
    // main camera's terms, and over the blue one where they meet.
    EXPECT_TRUE(Near(At({0, 0}), kRed));
    EXPECT_TRUE(Near(At({1.8f, 0}), kRed));
    EXPECT_TRUE(Near(At({2.2f, 0}), kBlue));
    EXPECT_TRUE(Near(At({-2.5f, 0}), Color::Black()));

    // Lower depth draws first, so the overlay's red square is lost when the main camera clears,
    // and what that camera draws itself remains.
    overlay.depth = -1;  // now the main camera clears over it
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), Color::Black()));
    EXPECT_TRUE(Near(At({2, 0}), kBlue));
}

TEST_F(Screenshot, ScreenItemsAreDrawnInScreenPixelsAfterTheCameras) {
    Quad({0, 0, 0}, {10, 10}, kRed, "UI Element", 1000);
    DrawList list;
    DrawItem item;
    item.space = DrawSpace::Screen;
    Vertex* v = list.AddQuad(item);
    v[0] = {{10, 10}, kGreen, {}};
    v[1] = {{50, 10}, kGreen, {}};
    v[2] = {{50, 30}, kGreen, {}};
    v[3] = {{10, 30}, kGreen, {}};
    // This list is made by hand and does not pass through Gather(), so the test sorts it itself.
    list.Sort(engine.Module<RenderModule>().sortingLayers());
    Frame();
    // Has to follow Frame(), which draws the cameras' picture. The screen quad then covers even a
    // world quad of the front layer with order 1000.
    target.painter().DrawScreenItems(list, kWidth, kHeight);
    // SDL may hold render commands back in a batch; flushing carries them out before the pixels
    // are read.
    SDL_RenderFlush(target.painter().renderer());
    EXPECT_TRUE(Near(target.ReadPixel(20, 20), kGreen));
    EXPECT_TRUE(Near(target.ReadPixel(60, 20), kRed));
}

TEST_F(Screenshot, ChangedTexturePixelsReachTheNextFrame) {
    auto texture = Texture::Create(2, 2, kRed);
    auto& sprite = engine.CreateObject("Sprite").AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::Create(texture, {0.5f, 0.5f}, 1);
    Frame();
    EXPECT_TRUE(Near(At({0.5f, 0.5f}), kRed));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            // Nothing but SetPixel() is called, so the painter has to notice by itself that its
            // cached copy is out of date.
            texture->SetPixel(x, y, kBlue);
        }
    }
    Frame();
    EXPECT_TRUE(Near(At({0.5f, 0.5f}), kBlue));
    // The changed texture still takes one cache entry, not a second beside the old one.
    EXPECT_EQ(target.painter().cachedTextureCount(), 1u);
    // The sprite and the test's own pointer both let go of the texture, and the next Frame()
    // empties the cache.
    sprite.sprite = nullptr;
    texture.reset();
    Frame();
    EXPECT_EQ(target.painter().cachedTextureCount(), 0u);
}

TEST_F(Screenshot, SnapshotHoldsThePictureTopRowFirst) {
    Quad({0, 2.5f, 0}, {10, 5}, kRed);  // the upper half of the picture
    Frame();
    auto snapshot = target.Snapshot();
    ASSERT_NE(snapshot, nullptr);
    ASSERT_EQ(snapshot->width(), kWidth);
    ASSERT_EQ(snapshot->height(), kHeight);
    EXPECT_TRUE(Near(snapshot->GetPixel(20, 10), kRed));
    EXPECT_TRUE(Near(snapshot->GetPixel(20, kHeight - 10), Color::Black()));
    // A snapshot counts rows from the top and ReadPixel from the bottom, so row 3 matches row 400
    // - 1 - 3 = 396.
    EXPECT_TRUE(Near(snapshot->GetPixel(7, 3), target.ReadPixel(7, kHeight - 1 - 3)));
}

TEST(OffscreenTarget, SavedPngLoadsBackWithTheSamePixels) {
    Engine engine;
    OffscreenTarget target(16, 8);
    ASSERT_TRUE(target.valid());
    GameObject& object = engine.CreateObject("Camera");
    object.transform().SetPosition({0, 0, -10});
    object.AddComponent<Camera>().backgroundColor = {1, 0.5f, 0, 1};
    // The engine is built without a configuration here, so its screen is set to the target's size
    // before drawing.
    engine.screen() = {16, 8};
    target.Render(engine);
    std::string path = ScreenshotPath("render_roundtrip.png");
    ASSERT_TRUE(target.SavePng(path));
    auto loaded = Texture::LoadPng(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 16);
    EXPECT_EQ(loaded->height(), 8);
    EXPECT_TRUE(Near(loaded->GetPixel(3, 2), target.ReadPixel(3, 8 - 1 - 2)));
    // Eight bits cannot hold 0.5 exactly; the nearest steps are about 0.002 away, within this
    // tighter tolerance.
    EXPECT_TRUE(Near(loaded->GetPixel(15, 7), {1, 0.5f, 0, 1}, 0.005f));
    // Columns run from 0 to 15, so 16 is just outside, and such a read gives the clear colour.
    EXPECT_EQ(target.ReadPixel(16, 0), Color::Clear());
    EXPECT_FALSE(target.SavePng("/nonexistent-dir/x.png"));
}
