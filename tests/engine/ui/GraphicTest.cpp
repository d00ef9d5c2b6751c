/*
 * Checks the geometry that UI graphics produce: filled, sliced and raw images, text, the draw list
 * gathered from canvases, and tweens that animate an image. Tests set fields on a component and
 * read the result in one of two places: mesh() gives the component's own geometry in canvas units
 * around its pivot, while RenderModule::Gather walks the canvases and gives the final vertices
 * with group alpha and sorting applied. A fixture that owns the engine and a canvas stands behind
 * each test, and the components belong to it. Shape() and SlicedUv() reduce a mesh to numbers that
 * can be worked out by hand. Engine-wide effects, such as a new screen size or a tween's progress,
 * are mostly brought in by Tick().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/RenderModule.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ShapePictures.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

// The area is a sum over triangles, so overlapping triangles count twice. That lets an area check
// catch both gaps and overlaps.
struct MeshShape {
    float area = 0;
    Vector2 centroid;
    Rect bounds;
};

// Area, area-weighted centroid and bounds of a mesh's triangles.
MeshShape Shape(const UiMesh& mesh) {
    MeshShape s;
    // Start inside out so that the first vertex sets both ends. A mesh with no triangles leaves
    // these infinite, so its bounds mean nothing; only its area and centroid can be read.
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (const UiMesh::Part& part : mesh.parts()) {
        for (uint32_t i = 0; i < part.indexCount; i += 3) {
            Vector2 p[3];
            for (int k = 0; k < 3; ++k) {
                // Indices are relative to their part, so the part's first vertex has to be added
                // to each.
                p[k] =
                    mesh.vertices()[part.firstVertex +
                                    static_cast<uint32_t>(mesh.indices()[part.firstIndex + i +
                                                                         static_cast<uint32_t>(k)])]
                        .position;
                lo[0] = std::min(lo[0], p[k].x), lo[1] = std::min(lo[1], p[k].y);
                hi[0] = std::max(hi[0], p[k].x), hi[1] = std::max(hi[1], p[k].y);
            }
            // Half the cross product of two edges is the triangle's area. The absolute value keeps
            // triangles of opposite winding from cancelling out.
            float a = std::fabs(Vector2::Cross(p[1] - p[0], p[2] - p[0])) / 2;
            s.area += a;
            // A triangle's centroid is the mean of its corners; weighting it by the area a gives
            // (p0 + p1 + p2) / 3 * a. The sum is divided by the total area at the end.
            s.centroid += (p[0] + p[1] + p[2]) * (a / 3);
        }
    }
    // An empty fill has no area; skipping the division leaves its centroid at zero instead of NaN.
    if (s.area > 0) {
        s.centroid = s.centroid / s.area;
    }
    s.bounds = {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
    return s;
}

// The 200 x 200 image is centred on its pivot, so its mesh spans -100 to 100 on both axes and a
// full one covers 40000. `image` is made through `ui` and so must stay declared after it.
class ImageFillTest : public ::testing::Test {
protected:
    UiFixture ui;
    Image& image = ui.Panel("Ring", nullptr, {0.5f, 0.5f}, {200, 200});
};

// Sweeps a radial fill from different origins and checks how much it covers and on which side. An
// eighth of a turn is the triangle (0, 0), (0, -100), (-100, -100): area 100 * 100 / 2 = 5000,
// centroid about (-33, -67), hence the side {-1, -1}.
TEST_F(ImageFillTest, RadialFillCoversItsShareOfASquare) {
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    struct Case {
        FillOrigin origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 side;  // the sign of the filled part's centroid
    };
    const Case cases[] = {
        {FillOrigin::Bottom, true, 0.125f, 5000, {-1, -1}},  // from six o'clock to the corner
        {FillOrigin::Bottom, true, 0.25f, 10000, {-1, -1}},  // the lower-left quarter
        {FillOrigin::Bottom, false, 0.25f, 10000, {1, -1}},  // the lower-right quarter
        {FillOrigin::Top, true, 0.5f, 20000, {1, 0}},        // the right half
        {FillOrigin::Left, true, 0.5f, 20000, {0, 1}},       // the upper half
        {FillOrigin::Right, false, 0.75f, 30000, {-1, 1}},   // all but the lower-right quarter
        {FillOrigin::Bottom, true, 1, 40000, {0, 0}},
        {FillOrigin::Bottom, true, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        // One image serves all the cases, so mesh() has to give a new shape after the fields
        // change.
        MeshShape s = Shape(image.mesh());
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.origin) << " " << c.clockwise << " " << c.amount);
        EXPECT_NEAR(s.area, c.area, 0.5f);
        for (int axis = 0; axis < 2; ++axis) {
            float v = axis == 0 ? s.centroid.x : s.centroid.y;
            float side = axis == 0 ? c.side.x : c.side.y;
            // A zero side means the filled part is symmetric about that axis, so its centroid must
            // sit on the centre line. It also fits the empty fill, whose centroid stays at zero.
            if (side == 0) {
                EXPECT_NEAR(v, 0, 0.5f);
            } else {
                // The product is positive only when the centroid is on the expected side. The
                // tightest case is the three-quarter fill, whose centroid lies about 16.7 units
                // out on each axis, well over the limit of 5.
                EXPECT_GT(v * side, 5);
            }
        }
    }
}

TEST_F(ImageFillTest, LinearFillsClipTheRectangleAndItsTexture) {
    image.type = ImageType::Filled;
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Rect bounds;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {-100, -100, 60, 200}},
        {FillMethod::Horizontal, FillOrigin::Right, {40, -100, 60, 200}},
        {FillMethod::Vertical, FillOrigin::Bottom, {-100, -100, 200, 60}},
        {FillMethod::Vertical, FillOrigin::Top, {-100, 40, 200, 60}},
    };
    // 0.3 of 200 units is 60: a fill from the left covers -100 to -40, and one from the right
    // starts at 100 - 60 = 40.
    image.fillAmount = 0.3f;
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        const UiMesh& mesh = image.mesh();
        MeshShape s = Shape(mesh);
        EXPECT_NEAR(s.bounds.x, c.bounds.x, 1e-3f);
        EXPECT_NEAR(s.bounds.y, c.bounds.y, 1e-3f);
        EXPECT_NEAR(s.bounds.width, c.bounds.width, 1e-3f);
        EXPECT_NEAR(s.bounds.height, c.bounds.height, 1e-3f);
        for (const Vertex& v : mesh.vertices()) {
            // Texture coordinates follow the clipped corners, so the picture is not squeezed.
            EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-5f);
            // The full square maps -100..100 to 0..1, so a left fill cut at x = -40 must end at u
            // = (-40 + 100) / 200 = 0.3 and not at 1.
            EXPECT_NEAR(v.uv.y, (v.position.y + 100) / 200, 1e-5f);
        }
    }
}

// Nests three groups to show that their alphas multiply: the inner image gets its own 0.8 times
// 0.5 * 0.5, which is 0.2, and the innermost gets 0 and is dropped from the list.
TEST(CanvasDrawTest, GroupAlphaMultipliesDownTheTree) {
    UiFixture ui;
    Image& outer = ui.Panel("Outer", nullptr, {0.5f, 0.5f}, {400, 400});
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& inner = ui.Panel("Inner", &outer.transform(), {0.5f, 0.5f}, {200, 200});
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    inner.color = {1, 0, 0, 0.8f};
    Image& hidden = ui.Panel("Hidden", &inner.transform(), {0.5f, 0.5f}, {50, 50});
    hidden.gameObject().AddComponent<CanvasGroup>().alpha = 0;
    ui.engine.Tick();
    const DrawList& list = ui.engine.Module<RenderModule>().Gather(ui.engine);
    // An assert and not an expect, because the checks below index the first two items.
    ASSERT_EQ(list.size(), 2u);  // a fully transparent graphic adds nothing
    EXPECT_EQ(list.items()[0].space, DrawSpace::Screen);
    EXPECT_NEAR(list.vertices()[list.items()[0].firstVertex].color.a, 0.5f, 1e-6f);
    EXPECT_NEAR(list.vertices()[list.items()[1].firstVertex].color.a, 0.8f * 0.25f, 1e-6f);
    EXPECT_NEAR(CanvasGroup::AlphaAt(hidden.transform()), 0, 1e-6f);
}

// The nested canvas carries the only image, so the list's single item shows which canvas's order
// was used: the parent's 3 by default, its own 50 once it overrides. Disabling it must drop the
// image, not hand it to the parent canvas.
TEST(CanvasDrawTest, NestedCanvasDrawsWithItsOwnSortingOnlyWhenItOverrides) {
    UiFixture ui;
    ui.canvas->sortingOrder = 3;
    Canvas& nested = Canvas::CreateObject(ui.engine, "Nested", &ui.canvas->transform());
    nested.rectTransform().Stretch();
    nested.sortingOrder = 50;
    nested.gameObject().AddComponent<Image>();
    ui.engine.Tick();
    const DrawList& list = ui.engine.Module<RenderModule>().Gather(ui.engine);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].sortingOrder, 3);
    nested.overrideSorting = true;
    ui.engine.Tick();
    // The result can be ignored because `list` refers to the module's own list, which each Gather
    // fills anew.
    ui.engine.Module<RenderModule>().Gather(ui.engine);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].sortingOrder, 50);
    nested.SetEnabled(false);
    ui.engine.Tick();
    ui.engine.Module<RenderModule>().Gather(ui.engine);
    EXPECT_EQ(list.size(), 0u);
}

class TextComponentTest : public ::testing::Test {
protected:
    TextComponentTest() {
        // The folder has to be set before the first Get, which looks fonts up by name in it.
        fonts.SetFolder(REACHLING_ASSETS_DIR "/fonts");
        text = &ui.Element("Label", nullptr, {0.5f, 0.5f}, {1000, 200})
                    .gameObject()
                    .AddComponent<Text>();
        text->font = fonts.Get("DejaVuSans");
        text->fontSize = 60;
        text->text = "Score";
    }
    UiFixture ui;
    // Taken from the engine inside `ui`, so it must be declared after `ui`.
    FontLibrary& fonts = ui.engine.Module<FontLibrary>();
    Text* text = nullptr;
};

TEST_F(TextComponentTest, SwappingTheFontLaysTheTextOutAgain) {
    text->text = "漢字テキスト";
    // Lays the text out with the first font, so that the swap below has an old layout to replace.
    ui.engine.Tick();
    Vector2 latin = text->preferredSize();  // DejaVu has no kanji: missing-glyph boxes
    text->font = fonts.Get("NotoSansCJK-JP");
    // Each of the six characters is one em wide in this font, 60 units at this size, 360 in all.
    // It is read without a tick, so the new font must count at once.
    EXPECT_NEAR(text->preferredSize().x, 6 * 60, 0.5f);
    EXPECT_NE(text->preferredSize().x, latin.x);
    ui.engine.Tick();
    EXPECT_EQ(text->layout().lines()[0].count, 6);
    // Drawn from the new font's pages only (its first page is small: six kanji take two).
    ASSERT_FALSE(text->mesh().parts().empty());
    // A quad left over from the old layout would point at a page of the other font's atlas and
    // fail here.
    for (const UiMesh::Part& part : text->mesh().parts()) {
        bool own = false;
        for (int page = 0; page < text->font->atlas().pageCount(); ++page) {
            own = own || part.texture == &text->font->atlas().PageTexture(page);
        }
        EXPECT_TRUE(own);
    }
}

// On a screen 750 wide the 1125-unit canvas is scaled by 2/3, so text of size 60 covers 40 pixels.
// The glyph must be rasterised at 40 and its quad stretched back to canvas units.
TEST_F(TextComponentTest, RasterisesForTheSizeOnScreen) {
    ui.engine.screen() = {750, 1624};  // canvas scale 2/3
    ui.engine.Tick();
    text->mesh(ui.canvas->scaleFactor());
    int glyph = text->font->GlyphIndex('S');
    const RasterGlyph& onScreen = text->font->Rasterize(glyph, 40);
    ASSERT_FALSE(onScreen.blank());
    // The quad of 'S' is its 40-pixel bitmap, 60 units tall per 40 pixels.
    const UiMesh& mesh = text->mesh(ui.canvas->scaleFactor());
    // The text starts with 'S', so the first four vertices are its quad; corners 0 and 3 are the
    // bottom and top of its left side.
    const Vertex& bottomLeft = mesh.vertices()[0];
    const Vertex& topLeft = mesh.vertices()[3];
    // One raster pixel is 60 / 40 = 1.5 units, so a bitmap 30 rows high would give a quad 45 units
    // tall.
    EXPECT_NEAR(topLeft.position.y - bottomLeft.position.y,
                static_cast<float>(onScreen.region.height) * 1.5f, 1e-3f);
}

// A window smaller than the screen the game believes it has shows text at its own pixels, so
// glyphs are rasterised for those and not for the screen's (which would only be scaled down).
TEST_F(TextComponentTest, RasterisesForTheOutputsPixels) {
    struct Case {
        float pixelScale;
        int pixels;  // the raster size of 60 canvas units at canvas scale 2/3
    };
    for (Case c : {Case{1, 40}, Case{0.5f, 20}, Case{0.25f, 10}}) {
        SCOPED_TRACE(c.pixelScale);
        ui.engine.screen() = {750, 1624};
        // Set after the line above, which assigns the whole screen and would replace it.
        ui.engine.screen().pixelScale = c.pixelScale;
        const DrawList& list = ui.engine.Module<RenderModule>().Gather(ui.engine);
        // No tick comes after the screen change, so the new scale has to show without one. At a
        // pixel scale of 0.5 it is 0.5 * 2 / 3, or a third, and 60 units take 20 pixels.
        EXPECT_NEAR(ui.canvas->pixelsPerUnit(), c.pixelScale * 2 / 3, 1e-4f);
        ASSERT_EQ(list.size(), 1u);
        // Gathered vertices are in screen pixels, not canvas units, so the height expected below
        // uses 40 and not 60.
        const Vertex* v = list.vertices().data() + list.items()[0].firstVertex;
        const RasterGlyph& s = text->font->Rasterize(text->font->GlyphIndex('S'), c.pixels);
        // 40 screen pixels of text per `pixels` raster pixels.
        EXPECT_NEAR(v[3].position.y - v[0].position.y,
                    static_cast<float>(s.region.height) * 40 / static_cast<float>(c.pixels), 1e-3f);
    }
}

// preferredSize() measures the text unwrapped, so it stays one line high however long the text is;
// preferredHeight() wraps it to the rectangle's width. Going from 1000 to 400 units wide must add
// more than one line.
TEST_F(TextComponentTest, WrappedHeightFollowsTheRectangle) {
    text->text = "Hold to stretch, release to fall over onto the next platform";
    float oneLine = text->font->lineHeight() * 60;
    EXPECT_NEAR(text->preferredSize().y, oneLine, 1e-3f);
    float wide = text->preferredHeight();
    text->rectTransform()->SetSizeDelta({400, 200});
    EXPECT_GT(text->preferredHeight(), wide + oneLine);
}

TEST(RawImageTest, ShowsThePartOfItsTextureItIsGiven) {
    UiFixture ui;
    RawImage& raw =
        ui.Element("Raw", nullptr, {0.5f, 0.5f}, {100, 50}).gameObject().AddComponent<RawImage>();
    raw.texture = Texture::Create(4, 4);
    raw.uvRect = {0.25f, 0.5f, 0.5f, 0.5f};
    const UiMesh& mesh = raw.mesh();
    ASSERT_EQ(mesh.parts().size(), 1u);
    EXPECT_EQ(mesh.parts()[0].texture, raw.texture.get());
    // The rectangle is x, y, width, height, so it runs from (0.25, 0.5) to (0.25 + 0.5, 0.5 + 0.5)
    // = (0.75, 1). Vertex 0 is the bottom-left corner and vertex 2 the top-right.
    EXPECT_EQ(mesh.vertices()[0].uv, Vector2(0.25f, 0.5f));
    EXPECT_EQ(mesh.vertices()[2].uv, Vector2(0.75f, 1));
    EXPECT_EQ(mesh.vertices()[2].position, Vector2(50, 25));
}

}  // namespace

namespace {

TEST(UiTweensTest, FadesAndFillsEndOnTimeAndAreFoundByTheirComponent) {
    UiFixture ui;
    Image& image = ui.Panel("Bar", nullptr, {0.5f, 0.5f}, {100, 20});
    image.type = ImageType::Filled;
    image.fillAmount = 0;
    // Linear, so that the halfway value checked below is exactly half. The fade is checked only at
    // its end, where its ease doesn't matter.
    UiTweens::FillAmount(image, 1, 0.5f).SetEase(Ease::Linear);
    UiTweens::Fade(image, 0.2f, 0.5f);
    EXPECT_TRUE(Tweens().IsTweening(&image));
    // Fifteen ticks of a sixtieth of a second make 0.25 s, half of the tween.
    for (int i = 0; i < 15; ++i) {
        ui.engine.Tick();
    }
    EXPECT_NEAR(image.fillAmount, 0.5f, 0.01f);
    // Thirty-five ticks in total pass the thirty that 0.5 s needs. The fill must stop at exactly
    // 1, and neither tween may stay registered under the image.
    for (int i = 0; i < 20; ++i) {
        ui.engine.Tick();
    }
    EXPECT_EQ(image.fillAmount, 1);
    EXPECT_NEAR(image.color.a, 0.2f, 1e-6f);
    EXPECT_FALSE(Tweens().IsTweening(&image));

    RectTransform& rt = *image.rectTransform();
    // Lasts a full second, so it is still running when its target is destroyed after one tick.
    // From then on `rt` and `image` dangle and must not be used.
    UiTweens::AnchorPos(rt, {300, 0}, 1);
    ui.engine.Tick();
    ui.engine.DestroyImmediate(&image.gameObject());  // the tween must not touch it again
    ui.engine.Tick();
    EXPECT_EQ(Tweens().activeCount(), 0u);
}

}  // namespace

namespace {

// Where a point of a sliced image's mesh falls in its texture: the mesh is a 4 x 4 grid whose
// first row holds the columns and whose first column holds the rows.
float SlicedUv(const UiMesh& mesh, float p, bool vertical) {
    const auto& v = mesh.vertices();
    // Column k is vertex k of the first row; row k is vertex 4k, the first of its row.
    auto at = [&](int k) {
        return vertical ? v[static_cast<size_t>(k * 4)] : v[static_cast<size_t>(k)];
    };
    // Four grid lines bound three bands: corner, middle, corner.
    for (int k = 0; k < 3; ++k) {
        float lo = vertical ? at(k).position.y : at(k).position.x;
        float hi = vertical ? at(k + 1).position.y : at(k + 1).position.x;
        // A band squeezed to nothing is skipped, which also keeps the division below from dividing
        // by zero. A point on a shared line goes to the earlier band.
        if (p >= lo && p <= hi && hi > lo) {
            float ulo = vertical ? at(k).uv.y : at(k).uv.x;
            float uhi = vertical ? at(k + 1).uv.y : at(k + 1).uv.x;
            return ulo + (p - lo) / (hi - lo) * (uhi - ulo);
        }
    }
    // Outside the grid. The caller turns this into a negative pixel index and counts the pixel as
    // wrong.
    return -1;
}

}  // namespace

// Paints each shape twice, once in full and once as a small sliced picture, then looks up through
// the sliced mesh the texel that would land on each pixel of the full one. The alphas must agree
// everywhere.
TEST(ImageSlicedTest, NinePiecesShowWhatTheFullPictureShows) {
    struct Case {
        Vector2 size;
        float radius;
    };
    const Case cases[] = {
        {{300, 120}, 56}, {{620, 46}, 23}, {{301, 67}, 33.5f}, {{40, 40}, 20}, {{200, 90}, 0.3f},
    };
    for (const Case& c : cases) {
        UiFixture ui;
        Image& image = ui.Panel("Box", nullptr, {0.5f, 0.5f}, c.size);
        ShapePictures pictures(1);
        image.sprite = pictures.RoundedSliced(c.size, c.radius);
        image.type = ImageType::Sliced;
        const Texture& small = *image.sprite->texture();
        auto full = pictures.Rounded(c.size, c.radius)->texture();
        const UiMesh& mesh = image.mesh(1);
        // SlicedUv() indexes a 4 x 4 grid and would read the wrong vertices from any other layout.
        ASSERT_EQ(mesh.vertices().size(), 16u);
        int wrong = 0;
        for (int y = 0; y < full->height(); ++y) {
            for (int x = 0; x < full->width(); ++x) {
                // Samples pixel centres, moved to the mesh's origin in the middle: in a box 300
                // wide, pixel 0 is at 0.5 - 150 = -149.5.
                float u = SlicedUv(mesh, static_cast<float>(x) + 0.5f - c.size.x / 2, false);
                float v = SlicedUv(mesh, static_cast<float>(y) + 0.5f - c.size.y / 2, true);
                int sx = static_cast<int>(std::floor(u * static_cast<float>(small.width())));
                int sy = static_cast<int>(std::floor(v * static_cast<float>(small.height())));
                if (sx < 0 || sy < 0 || sx >= small.width() || sy >= small.height() ||
                    std::fabs(small.GetPixel(sx, sy).a - full->GetPixel(x, y).a) > 1e-6f) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.size.x << "x" << c.size.y << " radius " << c.radius;
        // The sliced picture must stay small however big the box is: 300 x 120 is 36000 pixels in
        // full, against 13225 at most here.
        EXPECT_LE(small.width() * small.height(), 115 * 115);
    }
}

TEST(ImageSlicedTest, CornersShrinkTogetherInARectangleSmallerThanThem) {
    UiFixture ui;
    Image& image = ui.Panel("Box", nullptr, {0.5f, 0.5f}, {30, 200});
    ShapePictures pictures(2);
    image.sprite = pictures.RoundedSliced({300, 300}, 56);
    image.type = ImageType::Sliced;
    // Drawn on a canvas of another pixel size than the picture was painted for.
    const UiMesh& mesh = image.mesh(3);
    // The two corners across the width would need about 112 units and get 30, while the height of
    // 200 has room for both. An area of exactly 6000 shows that the squeezed pieces neither
    // overlap nor leave a gap.
    MeshShape s = Shape(mesh);
    EXPECT_NEAR(s.area, 30 * 200, 1e-2f);
    EXPECT_NEAR(s.bounds.width, 30, 1e-4f);
    EXPECT_NEAR(s.bounds.height, 200, 1e-4f);
    // Each corner keeps its 56 units (painted at 2 pixels a unit), so the 30 units wide share
    // it half and half.
    EXPECT_NEAR(mesh.vertices()[1].position.x, 0, 1e-4f);
    // Vertex 4 starts the second row, the top edge of the bottom corners. They keep their full
    // height although their width was cut to 15.
    EXPECT_NEAR(mesh.vertices()[4].position.y, -100 + 56.25f, 1e-3f);
}
