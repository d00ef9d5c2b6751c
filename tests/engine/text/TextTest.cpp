/*
 * Checks the path from font asset to drawable quads: a FontLibrary turns a name into a Font, a
 * TextLayout breaks a string into lines and positioned glyphs, and BuildQuads turns the layout it
 * last computed into textured rectangles, with glyph rasters kept in the font's GlyphAtlas. A
 * Layout call therefore comes before BuildQuads, while tests that need only sizes and lines call
 * Measure. The fixture's tests share one library, so rasters made by one test can still be there
 * for the next, and tests about atlas writes compare versions taken inside themselves. The
 * remaining tests build their own library from faulty descriptors or drive a GlyphAtlas directly.
 * Layout coordinates have y pointing up, so later lines have smaller baselines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Fonts are read once for the whole suite: the CJK collection is large.
class TextTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, not before each test, so the
    // library and whatever its fonts have gathered carry over between tests.
    static void SetUpTestSuite() { library = new FontLibrary(REACHLING_ASSETS_DIR "/fonts"); }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }
    // The local pointer ends with the call, so the returned reference is valid only as long as the
    // library itself keeps the font, which for these tests means until TearDownTestSuite.
    static Font& Get(const std::string& name) {
        auto font = library->Get(name);
        EXPECT_NE(font, nullptr) << name;
        return *font;
    }
    // Writes each glyph as the digit of its codepoint's index in cps, so the expected text of a
    // line can be spelled as "234". One digit per glyph means cps should hold at most ten entries;
    // a glyph that matches none of them becomes '?'.
    static std::string LineText(const TextLayout& layout, size_t line, Font& font,
                                const std::vector<char32_t>& cps) {
        // Maps the glyphs of a line back to the codepoints they came from.
        std::string out;
        // A line owns no glyphs: first and count select a run in the layout's single glyph list.
        const TextLine& l = layout.lines()[line];
        for (int k = l.first; k < l.first + l.count; ++k) {
            int glyph = layout.glyphs()[static_cast<size_t>(k)].glyph;
            // Takes the first match, so codepoints that share a glyph, or are listed twice, are
            // reported under the lowest index.
            auto it = std::find_if(cps.begin(), cps.end(),
                                   [&](char32_t c) { return font.GlyphIndex(c) == glyph; });
            out += it == cps.end() ? '?' : static_cast<char>('0' + (it - cps.begin()));
        }
        return out;
    }
    static FontLibrary* library;
    // GoogleTest constructs a new fixture object for each test, so this starts out fresh. Within a
    // test each Measure or Layout replaces the lines and glyphs of the call before, so values
    // needed later must be copied out first.
    TextLayout layout;
};
FontLibrary* TextTest::library = nullptr;

TEST_F(TextTest, JapaneseStringMeasuresOneEmPerCharacter) {
    Font& jp = Get("NotoSansCJK-JP");
    TextStyle style{.fontSize = 100, .wrap = false};
    // Eight full-width characters at 100 units per em give 8 * 100 = 800.
    Vector2 size = layout.Measure("日本語のテキスト", jp, style);
    EXPECT_NEAR(size.x, 800, 0.5f);
    EXPECT_NEAR(size.y, jp.lineHeight() * 100, 0.01f);
    ASSERT_EQ(layout.lines().size(), 1u);
}

TEST_F(TextTest, ChineseWrapsBetweenCharactersAndLinesStackByLineHeight) {
    Font& sc = Get("NotoSansCJK-SC");
    TextStyle style{.fontSize = 50, .wrap = true, .lineSpacing = 1.2f};
    // The box holds 175 / 50 = 3.5 characters, so the seven break as 3, 3 and 1, and the widest
    // line is 3 * 50 = 150.
    Vector2 size = layout.Measure("简体中文的文本", sc, style, 175);  // 3.5 characters wide
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_EQ(layout.lines()[0].count, 3);
    EXPECT_EQ(layout.lines()[2].count, 1);
    EXPECT_NEAR(size.x, 150, 0.5f);
    // Line spacing stretches the step from one line to the next, not the last line: two steps at
    // 1.2 plus one plain line height.
    EXPECT_NEAR(size.y, 2 * sc.lineHeight() * 50 * 1.2f + sc.lineHeight() * 50, 0.01f);
    EXPECT_NEAR(layout.lines()[0].baseline - layout.lines()[1].baseline,
                sc.lineHeight() * 50 * 1.2f, 0.01f);
}

TEST_F(TextTest, ClosingMarkNeverStartsALine) {
    Font& jp = Get("NotoSansCJK-JP");
    std::vector<char32_t> cps{U'あ', U'い', U'う', U'。', U'え'};
    // Three characters of 10 units fill the box exactly, which would leave the full stop to open
    // the second line. The break moves back by one character instead, so う goes down with it and
    // the lines hold two and three glyphs.
    layout.Measure("あいう。え", jp, TextStyle{.fontSize = 10}, 30);
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(LineText(layout, 0, jp, cps), "01");
    EXPECT_EQ(LineText(layout, 1, jp, cps), "234");
}

TEST_F(TextTest, KoreanWrapsAtSpacesNotBetweenSyllables) {
    Font& kr = Get("NotoSansCJK-KR");
    TextStyle style{.fontSize = 10};
    float word = layout.Measure("안녕하세요", kr, style).x;
    // The limit is wider than the first word by 15 units, so a break between syllables would be
    // free to pull part of the second word up. Exactly six glyphs on the first line show that none
    // of it was.
    layout.Measure("안녕하세요 세계", kr, style, word + 15);
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(layout.lines()[0].count, 6);  // the word and its trailing space
    // The trailing space is counted among the line's glyphs but not in its width, so the width
    // equals that of the word measured alone.
    EXPECT_NEAR(layout.lines()[0].width, word, 1e-3f);
}

TEST_F(TextTest, LatinWrapsWholeWordsAndBreaksAWordWiderThanTheBox) {
    Font& latin = Get("DejaVuSans");
    TextStyle style{.fontSize = 20};
    float hello = layout.Measure("hello", latin, style).x;
    // Half a word of slack remains after "hello", yet three lines are expected: a word that does
    // not fit whole moves down whole.
    layout.Measure("hello world again", latin, style, hello * 1.5f);
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_NEAR(layout.lines()[0].width, hello, 1e-3f);

    // With no space to break at, the ten letters have to be split inside the word, and each piece
    // must still fit the box.
    layout.Measure("abcdefghij", latin, style, hello);
    ASSERT_GE(layout.lines().size(), 2u);
    for (const TextLine& line : layout.lines()) {
        EXPECT_LE(line.width, hello + 1e-3f);
    }
}

TEST_F(TextTest, ExplicitBreaksAndTrailingSpaces) {
    Font& latin = Get("DejaVuSans");
    TextStyle style{.fontSize = 20, .wrap = false};
    float a = layout.Measure("LEVEL 7", latin, style).x;
    Vector2 two = layout.Measure("LEVEL 7   \n COMPLETE!\n", latin, style);
    ASSERT_EQ(layout.lines().size(), 3u);  // a trailing break opens an empty line
    EXPECT_NEAR(layout.lines()[0].width, a, 1e-3f);
    EXPECT_EQ(layout.lines()[2].count, 0);
    // The empty third line still takes a full line height, unlike an empty string, which measures
    // zero in both directions.
    EXPECT_NEAR(two.y, 2 * latin.lineHeight() * 20 + latin.lineHeight() * 20, 0.01f);
    EXPECT_EQ(layout.Measure("", latin, style), Vector2(0, 0));
}

TEST_F(TextTest, KerningPullsPairsTogether) {
    Font& latin = Get("DejaVuSans");
    int a = latin.GlyphIndex('A'), v = latin.GlyphIndex('V');
    // Advances are in ems, so multiplying by the font size of 100 gives the width the pair would
    // have without kerning. The kerned pair must be narrower by more than one unit, well beyond
    // rounding.
    float apart = (latin.Advance(a) + latin.Advance(v)) * 100;
    EXPECT_LT(layout.Measure("AV", latin, TextStyle{.fontSize = 100}).x, apart - 1);
}

TEST_F(TextTest, AlignmentPlacesTheLineInTheBox) {
    Font& latin = Get("DejaVuSans");
    TextStyle style{.fontSize = 20};
    float width = layout.Measure("Play", latin, style).x;
    float height = latin.lineHeight() * 20;
    // Spans x 100 to 400 and y 200 to 350, with its centre at (250, 275). Since y points up, the
    // upper anchors use 350 and the lower ones 200.
    const Rect box{100, 200, 300, 150};
    // The expected left and top edges of the line for one anchor. Lower anchors rest the line's
    // bottom on y = 200, so their top is 200 + height; middle ones reach half a height above 275.
    struct Case {
        TextAnchor anchor;
        float left;
        float top;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 100, 350},
        {TextAnchor::UpperCenter, 250 - width / 2, 350},
        {TextAnchor::UpperRight, 400 - width, 350},
        {TextAnchor::MiddleLeft, 100, 275 + height / 2},
        {TextAnchor::MiddleCenter, 250 - width / 2, 275 + height / 2},
        {TextAnchor::MiddleRight, 400 - width, 275 + height / 2},
        {TextAnchor::LowerLeft, 100, 200 + height},
        {TextAnchor::LowerCenter, 250 - width / 2, 200 + height},
        {TextAnchor::LowerRight, 400 - width, 200 + height},
    };
    for (const Case& c : cases) {
        style.alignment = c.anchor;
        layout.Layout("Play", latin, style, box);
        SCOPED_TRACE(static_cast<int>(c.anchor));
        EXPECT_NEAR(layout.glyphs()[0].x, c.left, 1e-3f);
        // The baseline lies below the line's top by the ascent plus half the line gap, both in ems
        // and so scaled by the font size of 20. The other half of the gap is left for below the
        // line.
        EXPECT_NEAR(layout.lines()[0].baseline, c.top - (latin.ascent() + latin.lineGap() / 2) * 20,
                    1e-3f);
    }
}

TEST_F(TextTest, FaceIndexPicksTheRegionalShapes) {
    // 直 is drawn differently in Japan and in mainland China.
    Font& jp = Get("NotoSansCJK-JP");
    Font& sc = Get("NotoSansCJK-SC");
    // Copies out just the glyph's own pixels, so the comparison does not depend on where each
    // atlas happened to place it.
    auto bitmap = [](Font& font) {
        const RasterGlyph& g = font.Rasterize(font.GlyphIndex(U'直'), 48);
        std::vector<uint8_t> pixels;
        // Coverage is row-major with the page size as its stride: skip region.y whole rows, then
        // region.x pixels. The loop below advances by the same stride, not by the glyph's width.
        const uint8_t* row =
            font.atlas().Coverage(g.region.page) +
            static_cast<size_t>(g.region.y * font.atlas().pageSize(g.region.page) + g.region.x);
        for (int y = 0; y < g.region.height; ++y, row += font.atlas().pageSize(g.region.page)) {
            pixels.insert(pixels.end(), row, row + g.region.width);
        }
        return pixels;
    };
    EXPECT_NE(bitmap(jp), bitmap(sc));
}

TEST_F(TextTest, GlyphsAreRasterisedOncePerSize) {
    Font& latin = Get("DejaVuSans");
    int g = latin.GlyphIndex('Q');
    const RasterGlyph& first = latin.Rasterize(g, 31);
    // Read after the first raster has been written, so any change seen later comes from the second
    // request.
    uint32_t version = latin.atlas().page(first.region.page).version;
    const RasterGlyph& again = latin.Rasterize(g, 31);
    // Comparing addresses shows that the second call returns the stored entry, not an equal copy.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(latin.atlas().page(first.region.page).version, version);
    EXPECT_TRUE(latin.Rasterize(latin.GlyphIndex(' '), 31).blank());
}

// A character the face lacks is drawn as the face's box and reported once, naming the face and
// the character; a library of its own keeps the other tests' reports out.
TEST_F(TextTest, AMissingCharacterIsDrawnAsTheBoxAndReportedOnce) {
    FontLibrary fonts(REACHLING_ASSETS_DIR "/fonts");
    std::shared_ptr<Font> latin = fonts.Get("DejaVuSans");
    ASSERT_NE(latin, nullptr);
    LogCapture log;
    TextStyle style{.fontSize = 40, .wrap = false};
    layout.Layout("漢 A 漢", *latin, style, Rect{0, 0, 500, 100});
    layout.Layout("字漢", *latin, style, Rect{0, 0, 500, 100});
    // 漢 occurs three times over two layouts but is reported once, and 字 is reported when the
    // second layout first meets it.
    EXPECT_EQ(log.warnings(),
              (std::vector<std::string>{
                  "DejaVuSans has no glyph for U+6F22; drawn as the missing-glyph box",
                  "DejaVuSans has no glyph for U+5B57; drawn as the missing-glyph box"}));
    std::vector<GlyphQuad> quads;
    layout.BuildQuads(*latin, 1, quads);
    // The layout now holds 字漢. Neither has a glyph, yet each gives a quad, so missing text stays
    // visible instead of vanishing.
    EXPECT_EQ(quads.size(), 2u);
    // Glyph 0 is the missing-glyph entry in OpenType and TrueType fonts.
    EXPECT_EQ(layout.glyphs()[0].glyph, 0);
}

TEST_F(TextTest, QuadsCoverTheGlyphInkAtTheRasterScale) {
    Font& latin = Get("DejaVuSans");
    TextStyle style{.fontSize = 40, .wrap = false};
    layout.Layout("I I", latin, style, Rect{0, 0, 500, 100});
    std::vector<GlyphQuad> quads;
    layout.BuildQuads(latin, 0.5f, quads);  // 20 pixels per em
    ASSERT_EQ(quads.size(), 2u);            // the space draws nothing
    const RasterGlyph& raster = latin.Rasterize(latin.GlyphIndex('I'), 20);
    // Quad rectangles are in layout units, not pixels: a raster at 20 pixels per em drawn for a
    // font size of 40 is scaled by 40 / 20 = 2.
    EXPECT_NEAR(quads[0].rect.height, static_cast<float>(raster.region.height) * 2, 1e-4f);
    // The texture span is exactly the region's width over the page size, so no padding around the
    // glyph is sampled as part of it.
    EXPECT_NEAR(quads[0].u1 - quads[0].u0,
                static_cast<float>(raster.region.width) /
                    static_cast<float>(latin.atlas().pageSize(raster.region.page)),
                1e-6f);
    EXPECT_GT(quads[1].rect.x, quads[0].rect.xMax());
}

// An animated size must reuse a few rasters, each at most a sixteenth larger than wanted so the
// scaled-down glyph stays crisp; small text keeps its exact size.
TEST_F(TextTest, RasterSizesFollowAShortLadder) {
    std::vector<int> sizes;
    for (int wanted = 1; wanted <= Font::kMaxRasterSize; ++wanted) {
        int raster = Font::RasterSize(wanted);
        EXPECT_GE(raster, wanted);
        // The one-sixteenth limit in whole numbers: raster <= wanted * 17 / 16. For wanted 41 and
        // raster 42 that is 672 <= 697.
        EXPECT_LE(raster * 16, wanted * 17) << wanted;
        if (wanted <= 32) {
            EXPECT_EQ(raster, wanted);
        }
        EXPECT_EQ(Font::RasterSize(raster), raster) << "a ladder step maps to itself";
        sizes.push_back(raster);
    }
    // std::unique drops only adjacent repeats, which is enough to count the steps when the sizes
    // rise with the size wanted.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    EXPECT_LE(sizes.size(), 80u);
    EXPECT_EQ(Font::RasterSize(1000), Font::kMaxRasterSize);
}

// Between two steps the quads take the larger raster and scale it to the size wanted.
TEST_F(TextTest, QuadsScaleTheNextRasterStepToTheWantedSize) {
    Font& latin = Get("DejaVuSans");
    TextStyle style{.fontSize = 100, .wrap = false};
    layout.Layout("I", latin, style, Rect{0, 0, 500, 200});
    std::vector<GlyphQuad> quads;
    layout.BuildQuads(latin, 0.41f, quads);  // 41 pixels per em, drawn from the 42 raster
    ASSERT_EQ(quads.size(), 1u);
    const RasterGlyph& raster = latin.Rasterize(latin.GlyphIndex('I'), 42);
    // The raster has 42 pixels per em and the text 100 units per em, so the height is scaled by
    // 100 / 42 whatever size was asked for on screen.
    EXPECT_NEAR(quads[0].rect.height, static_cast<float>(raster.region.height) * 100 / 42, 1e-3f);
    EXPECT_EQ(quads[0].page, raster.region.page);
    // Multiplying v0 by the page size turns it back into a pixel row, which must be the region's
    // first.
    EXPECT_NEAR(quads[0].v0 * static_cast<float>(latin.atlas().pageSize(raster.region.page)),
                static_cast<float>(raster.region.y), 1e-3f);
}

// A warmed-up text animating through its sizes writes nothing more into the atlas; the warm-up
// stops at the last step the range reaches and takes its bounds in either order.
TEST_F(TextTest, WarmUpRasterisesEveryStepAnAnimationPasses) {
    Font& latin = Get("DejaVuSans");
    // Six characters leave ink: Z, z, 7, +, % and !. The space, tab and newline are in the text to
    // show that they yield no quads.
    const std::string text = "Zz 7+\t%\n!";
    TextLayout::WarmUp(latin, text, 90, 33);  // steps 33 … 92
    // One version per page, so both a write to an existing page and the opening of a new one make
    // the vectors differ.
    auto versions = [&] {
        std::vector<uint32_t> v;
        for (int page = 0; page < latin.atlas().pageCount(); ++page) {
            v.push_back(latin.atlas().page(page).version);
        }
        return v;
    };
    const std::vector<uint32_t> warm = versions();
    TextStyle style{.fontSize = 100, .wrap = false};
    layout.Layout(text, latin, style, Rect{0, 0, 4000, 400});
    std::vector<GlyphQuad> quads;
    for (int pixels = 33; pixels <= 90; ++pixels) {
        // A font size of 100 makes the scale pixels / 100. The same vector is passed on each round
        // and must still hold six quads, so BuildQuads replaces its contents and does not append.
        layout.BuildQuads(latin, static_cast<float>(pixels) / 100, quads);
        ASSERT_EQ(quads.size(), 6u) << pixels;
        EXPECT_EQ(versions(), warm) << "rasterised at " << pixels << " pixels";
    }
    layout.BuildQuads(latin, 0.93f, quads);  // the 96 step, past the range
    // Shows that the version check can notice a write at all. It needs a character of this text
    // that has not yet been rasterised at 96, so a test that ran earlier on the shared font and
    // drew them all at that step would break it.
    EXPECT_NE(versions(), warm);
}

// A held raster serves every drawn size: the same atlas area, scaled to the size wanted.
TEST_F(TextTest, QuadsFromAHeldRasterScaleWithTheDrawnSize) {
    Font& latin = Get("DejaVuSans");
    TextStyle style{.fontSize = 100, .wrap = false};
    layout.Layout("E", latin, style, Rect{0, 0, 500, 200});
    std::vector<GlyphQuad> small, large;
    // The last argument fixes the raster scale apart from the drawn scale: 0.6 * 100 = 60 pixels
    // per em, whether the text is drawn at 10 or at 120.
    layout.BuildQuads(latin, 0.1f, small, 0.6f);  // drawn at 10 pixels per em from the 60 raster
    layout.BuildQuads(latin, 1.2f, large, 0.6f);  // and at 120
    ASSERT_EQ(small.size(), 1u);
    ASSERT_EQ(large.size(), 1u);
    const RasterGlyph& raster = latin.Rasterize(latin.GlyphIndex('E'), 60);
    for (const GlyphQuad& q : {small[0], large[0]}) {
        EXPECT_EQ(q.page, raster.region.page);
        EXPECT_NEAR(q.u0 * static_cast<float>(latin.atlas().pageSize(raster.region.page)),
                    static_cast<float>(raster.region.x), 1e-3f);
        // Both quads have the same height, because rectangles are in layout units and the drawn
        // scale does not enter them.
        EXPECT_NEAR(q.rect.height, static_cast<float>(raster.region.height) * 100 / 60, 1e-3f);
    }
}

TEST(FontLibraryTest, BadAssetsAreRefusedWithTheReason) {
    std::string dir = ::testing::TempDir() + "/fonts_bad";
    // The -p option lets the command succeed when the directory is left from an earlier run.
    std::string mk = "mkdir -p " + dir;
    ASSERT_EQ(std::system(mk.c_str()), 0);
    auto write = [&](const std::string& name, const std::string& body) {
        FILE* f = std::fopen((dir + "/" + name + ".json").c_str(), "w");
        std::fputs(body.c_str(), f);
        std::fclose(f);
    };
    write("extra", R"({"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "size": 3})");
    write("typed", R"({"file": 7})");
    write("noface", R"({"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "face": 4})");
    write("nofile", R"({"file": "missing.ttf"})");
    std::vector<std::string> errors;
    // Collects only errors, so messages of other levels cannot upset the exact count checked for
    // each case.
    int sink = Log::AddSink([&](LogLevel level, std::string_view message, std::string_view) {
        if (level == LogLevel::Error) {
            errors.emplace_back(message);
        }
    });
    Log::SetStderrEnabled(false);
    FontLibrary fonts(dir);
    struct Case {
        const char* name;
        const char* reason;
    };
    // One case per stage of loading: an unknown key, a value of the wrong type, a face index the
    // file does not have, a font file that cannot be opened, and a name with no descriptor at all.
    const Case cases[] = {{"extra", "extra.json: size: unknown key, expected one of file, face"},
                          {"typed", "typed.json: file: expected a string, got number 7"},
                          {"noface", "noface.json: a single font has no face 4"},
                          {"nofile", "missing.ttf: cannot open: No such file or directory"},
                          {"absent", "absent.json: cannot open: No such file or directory"}};
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_EQ(fonts.Get(c.name), nullptr) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        // Checked apart from the reason, since the reason for "nofile" speaks of missing.ttf and
        // would not by itself tell which asset asked for it.
        EXPECT_NE(errors[0].find(c.name), std::string::npos) << errors[0];
        errors.clear();
        // The failure is remembered: a second request for the same name must log nothing new.
        fonts.Get(c.name);
        EXPECT_TRUE(errors.empty()) << "a failed asset is reported once";
    }
    Log::SetStderrEnabled(true);
    // The sink writes into the local errors vector, so it has to be removed before that vector
    // goes away.
    Log::RemoveSink(sink);
}

TEST(GlyphAtlasTest, RegionsNeverOverlapAndSpillToNewPages) {
    GlyphAtlas atlas(128, 1);
    std::vector<AtlasRegion> regions;
    for (int i = 0; i < 200; ++i) {
        // Widths run from 5 to 27 and heights from 4 to 22. The periods 23 and 19 share no factor,
        // so no width and height pair repeats within the 200 allocations.
        regions.push_back(atlas.Allocate(5 + (i * 7) % 23, 4 + (i * 11) % 19));
    }
    EXPECT_GT(atlas.pageCount(), 1);
    for (size_t i = 0; i < regions.size(); ++i) {
        const AtlasRegion& a = regions[i];
        ASSERT_GE(a.page, 0);
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        // Together with the lower bounds of 1, this keeps a one-pixel border free on every side of
        // a 128-pixel page.
        EXPECT_LE(a.x + a.width, 127);
        EXPECT_LE(a.y + a.height, 127);
        for (size_t j = 0; j < i; ++j) {
            const AtlasRegion& b = regions[j];
            // The strict comparisons ask for an empty pixel between neighbours, not merely for no
            // overlap. A region at x = 1 with width 5 ends before column 6, so the next one beside
            // it may start at 7 at the earliest.
            bool apart = a.page != b.page || a.x + a.width < b.x || b.x + b.width < a.x ||
                         a.y + a.height < b.y || b.y + b.height < a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    // With a border on both sides the widest region a 128-pixel page takes is 126, so 127 is
    // refused with page -1 and no new page can help.
    EXPECT_EQ(atlas.Allocate(127, 10).page, -1);
}

// The page texture is the coverage itself, as alpha: each glyph written shows in it at once,
// and marks only its own rows for the GPU copy.
TEST(GlyphAtlasTest, GlyphsAreWrittenIntoThePageTextureMarkingTheirRows) {
    GlyphAtlas atlas(64, 1);
    // Fills a region with a pattern that differs from pixel to pixel, wrapping at 256. The stride
    // is that of page 0, so this suits only regions that land there, as both of these do in a
    // 64-pixel page.
    auto write = [&](int width, int height, uint8_t seed) {
        AtlasRegion region = atlas.Allocate(width, height);
        uint8_t* pixels = atlas.Pixels(region);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels[y * atlas.pageSize(0) + x] = static_cast<uint8_t>(seed + 37 * x + 11 * y);
            }
        }
        return region;
    };
    write(10, 7, 3);
    const Texture& texture = atlas.PageTexture(0);
    EXPECT_EQ(texture.format(), TextureFormat::Alpha);
    // Noted after the first glyph is in, so the span asked for below covers the second glyph
    // alone.
    uint64_t first = texture.version();
    AtlasRegion tall = write(20, 30, 101);
    EXPECT_GT(texture.version(), first);
    Texture::RowSpan rows = texture.RowsChangedSince(first);
    EXPECT_EQ(rows.first, tall.y);
    // The span is half-open: end is the row after the last one changed.
    EXPECT_EQ(rows.end, tall.y + tall.height);
    // At offset (2, 1) the pattern is 101 + 37 * 2 + 11 = 186, stored as alpha; the colour
    // channels of an alpha texture read as white.
    EXPECT_EQ(texture.GetPixel(tall.x + 2, tall.y + 1), Color(1, 1, 1, (101 + 74 + 11) / 255.0f));
    EXPECT_EQ(atlas.Coverage(0), texture.pixels().data());
    // Merely asking for the page texture must not raise its version, or an unchanged page would
    // look changed to whoever copies it.
    uint64_t unchanged = texture.version();
    EXPECT_EQ(atlas.PageTexture(0).version(), unchanged);
}

// A font with a few small glyphs keeps one small page; each new page is twice the last and
// large enough for the glyph that opens it, and its texture has its size.
TEST(GlyphAtlasTest, PagesGrowToWhatTheyHold) {
    struct Case {
        int width, height;
        int page, pageSize;
    };
    // One atlas serves all the rows below, so their order matters: each expected page depends on
    // what the earlier rows have filled.
    GlyphAtlas atlas(512, 1);
    // The 300-wide glyph exceeds the 254 usable pixels of a 256 page and so needs 512. Below it,
    // 40 + 480 rows exceed the 510 usable ones, so the next glyph opens page 3. The last row shows
    // that earlier pages are tried again before a new one is opened.
    const Case cases[] = {
        {20, 24, 0, 128},    // the first page is small
        {100, 90, 0, 128},   // and takes what fits
        {60, 60, 1, 256},    // the next is twice as large
        {300, 40, 2, 512},   // a wide glyph opens a page it fits
        {400, 480, 3, 512},  // no page is larger than the largest size
        {20, 24, 0, 128},    // the first page still has room
    };
    for (const Case& c : cases) {
        AtlasRegion region = atlas.Allocate(c.width, c.height);
        EXPECT_EQ(region.page, c.page) << c.width << "x" << c.height;
        ASSERT_GE(region.page, 0);
        EXPECT_EQ(atlas.pageSize(region.page), c.pageSize);
        EXPECT_LE(region.x + region.width, c.pageSize - 1);
        EXPECT_LE(region.y + region.height, c.pageSize - 1);
        EXPECT_EQ(atlas.PageTexture(region.page).width(), c.pageSize);
    }
    // Even the largest page offers only 510 usable columns once its borders are taken off, so this
    // width is refused.
    EXPECT_EQ(atlas.Allocate(511, 10).page, -1);
}

}  // namespace
