/*
 * Damages real and tiny fonts one field at a time and checks that the font check refuses them with
 * a message naming the fault, and that opening such a font fails with the same message. Helpers
 * read and write big-endian fields, find tables through the directory and work out where the
 * pieces of a CFF table lie, so that a case can change a few bytes and leave the rest intact. A
 * second group builds whole CFF tables around small outline programs, which open well and are
 * judged only when a glyph is rasterised. Faults go to a store shared by the whole process, so the
 * tests clear it around their checks.
 */
#include "engine/text/FontFileCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/AssetFaults.h"
#include "engine/text/Font.h"

using engine::CheckFontFile;

namespace {

using Bytes = std::vector<unsigned char>;

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kNotoCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// CID-keyed CFF outlines and GPOS kerning in a few hundred bytes (fuzz/make_tiny_font.py).
const char* const kTinyCff = REACHLING_SOURCE_DIR "/fuzz/corpus/font/tiny-cff.otf";
// Three TrueType glyphs: none, a square of four points, a curved triangle.
const char* const kTinyTrueType = REACHLING_SOURCE_DIR "/fuzz/corpus/font/tiny.ttf";

// A file that cannot be opened gives an empty vector and no error, so the tests on system fonts
// assert that they got something before going on.
Bytes ReadBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Font files store numbers with the high byte first. Neither this nor the helpers below check the
// range, so the position must lie within the bytes.
uint16_t U16(const Bytes& b, size_t at) {
    return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
}
uint32_t U32(const Bytes& b, size_t at) {
    // The bytes are widened to 32 unsigned bits before shifting, since a first byte of 0x80 or
    // more shifted by 24 would not fit an int.
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}
void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<unsigned char>(v >> 8);
    b[at + 1] = static_cast<unsigned char>(v);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, static_cast<uint16_t>(v >> 16));
    Put16(b, at + 2, static_cast<uint16_t>(v));
}

// Where the directory record of `tag` sits in a single font.
size_t Record(const Bytes& font, const char* tag) {
    // The table count is in bytes 4 and 5, and the records follow from byte 12, 16 bytes each:
    // tag, checksum, offset at 8 and length at 12. A missing tag fails the test but still returns
    // 0, so the caller runs on.
    size_t count = size_t{font[4]} << 8 | font[5];
    for (size_t i = 0; i < count; ++i) {
        size_t at = 12 + 16 * i;
        if (std::string(font.begin() + static_cast<long>(at),
                        font.begin() + static_cast<long>(at) + 4) == tag) {
            return at;
        }
    }
    ADD_FAILURE() << "no " << tag << " table";
    return 0;
}
size_t TableStart(const Bytes& font, const char* tag) {
    return U32(font, Record(font, tag) + 8);
}

// Refused by the check, and by Font::Open with the same line naming the file.
void ExpectRefused(const Bytes& font, const std::string& expected) {
    std::string problem;
    EXPECT_FALSE(CheckFontFile(font.data(), font.size(), 0, problem));
    EXPECT_NE(problem.find(expected), std::string::npos) << problem;
    // first() gives the earliest fault held, so a fault left by another check would be compared
    // instead of this one.
    engine::AssetFaults::Clear();
    EXPECT_EQ(engine::Font::Open("bad", std::make_shared<engine::FileBytes>(font), 0, "bad.otf"),
              nullptr);
    // The part of the message looked for above is enough to name the case, but here the whole line
    // must match, with the file's name in front.
    EXPECT_EQ(engine::AssetFaults::first(), "bad.otf: " + problem);
    engine::AssetFaults::Clear();
}

TEST(FontFileCheck, TheSystemFontsPass) {
    std::string problem;
    Bytes dejaVu = ReadBytes(kDejaVu);
    ASSERT_FALSE(dejaVu.empty());
    EXPECT_TRUE(CheckFontFile(dejaVu.data(), dejaVu.size(), 0, problem)) << problem;
    Bytes noto = ReadBytes(kNotoCollection);
    ASSERT_FALSE(noto.empty());
    for (int face : {0, 1, 2}) {
        EXPECT_TRUE(CheckFontFile(noto.data(), noto.size(), face, problem)) << face << problem;
    }
}

// Each of these was read out of bounds by the rasteriser, or recursed without end.
TEST(FontFileCheck, RefusesFilesTheRasteriserWouldReadPastSayingWhat) {
    const Bytes dejaVu = ReadBytes(kDejaVu);
    ASSERT_FALSE(dejaVu.empty());
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        const char* problem;
    };
    const Case cases[] = {
        {"four bytes",
         [] {
             // Just a version number, while a font header takes 12 bytes.
             return Bytes{0, 1, 0, 0};
         },
         "the file is too short for a font header"},
        {"the first 3000 bytes", [&] { return Bytes(dejaVu.begin(), dejaVu.begin() + 3000); },
         "table runs past the end of the file"},
        {"directory past the end", [&] { return Bytes(dejaVu.begin(), dejaVu.begin() + 40); },
         "the table directory runs past the end of the file"},
        {"collection with a face far away",
         [] {
             // The collection has 16 bytes and counts one face, whose header it places at byte
             // 1000000.
             Bytes b(16, 0);
             Put32(b, 0, 0x74746366u);
             Put32(b, 8, 1);
             Put32(b, 12, 1000000);
             return b;
         },
         "the face's header lies past the end of the file"},
        {"more glyphs than offsets",
         [&] {
             Bytes b = dejaVu;
             // Raises the glyph count in maxp to 65535 without adding entries to the tables that
             // have one per glyph.
             Put16(b, TableStart(b, "maxp") + 4, 0xFFFF);
             return b;
         },
         "shorter than"},
        {"a glyph offset past the outlines",
         [&] {
             Bytes b = dejaVu;
             // The low byte of head's offset format: 0 means two-byte loca entries holding half
             // the offset, otherwise entries are four bytes with the full offset. The second
             // entry, where glyph 1 starts, is therefore at byte 2 or at byte 4.
             bool shortOffsets = b[TableStart(b, "head") + 51] == 0;
             size_t loca = TableStart(b, "loca");
             shortOffsets ? Put16(b, loca + 2, 0xFFFF) : Put32(b, loca + 4, 0x7FFFFFFF);
             return b;
         },
         "glyph 1's offset lies outside the glyf table"},
        {"a metrics count of zero",
         [&] {
             Bytes b = dejaVu;
             // The number of full advance and bearing pairs in hmtx. Glyphs beyond that number
             // take the advance of the last pair, so with zero pairs there would be none to take.
             Put16(b, TableStart(b, "hhea") + 34, 0);
             return b;
         },
         "the hmtx table is shorter than its glyph metrics"},
        {"a character map past the table",
         [&] {
             Bytes b = dejaVu;
             // Byte 4 starts the first 8-byte encoding record, and its last four bytes, from 8 on,
             // are the map's offset.
             Put32(b, TableStart(b, "cmap") + 8, 0x00FFFFFF);
             return b;
         },
         "a character map in the cmap table is cut short"},
        {"a Unicode character map of a format the rasteriser cannot read",
         [&] {
             Bytes b = dejaVu;
             size_t cmap = TableStart(b, "cmap");
             size_t records = size_t{b[cmap + 2]} << 8 | b[cmap + 3];
             // Follows the last encoding record to its map and overwrites the map's first field,
             // the format. With n records the last one starts at 4 + 8 * (n - 1).
             Put16(b, cmap + U32(b, cmap + 4 + 8 * (records - 1) + 4), 8);
             return b;
         },
         "the Unicode character map has format 8, which the rasteriser cannot read"},
        {"a composite part placed by matching points",
         [&] {
             // The first composite glyph's first part loses its "offsets are x and y" flag.
             Bytes b = dejaVu;
             bool shortOffsets = b[TableStart(b, "head") + 51] == 0;
             size_t loca = TableStart(b, "loca");
             size_t glyf = TableStart(b, "glyf");
             // Has no upper limit, so it relies on the font having at least one composite glyph. A
             // glyph without an outline shares its offset with the next one, so its turn reads
             // that next glyph's header.
             for (size_t g = 0;; ++g) {
                 size_t at = glyf + (shortOffsets ? 2 * size_t{U16(b, loca + 2 * g)}
                                                  : size_t{U32(b, loca + 4 * g)});
                 // A negative contour count marks a composite glyph. Its 10-byte header is
                 // followed by the first part's flags in bytes 10 and 11, and the bit with value 2
                 // in the low byte says that the arguments are x and y offsets.
                 if (static_cast<int16_t>(U16(b, at)) < 0) {
                     b[at + 11] &= static_cast<unsigned char>(~2);
                     return b;
                 }
             }
         },
         "places a part by matching points, which the rasteriser cannot do"},
        {"an unknown glyph offset format",
         [&] {
             Bytes b = dejaVu;
             Put16(b, TableStart(b, "head") + 50, 7);
             return b;
         },
         "the head table's glyph offset format is 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes font = c.make();
        std::string problem;
        EXPECT_FALSE(CheckFontFile(font.data(), font.size(), 0, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        // Opening it is refused the same way, naming the file, instead of reading past it.
        engine::AssetFaults::Clear();
        auto data = std::make_shared<engine::FileBytes>(font);
        // Open has to return null here, not a font that fails later when a glyph is drawn.
        EXPECT_EQ(engine::Font::Open("bad", data, 0, "bad.ttf"), nullptr);
        EXPECT_EQ(engine::AssetFaults::first(), "bad.ttf: " + problem);
        engine::AssetFaults::Clear();
    }
}

// The tiny TrueType font with its square (glyph 1, 34 bytes) rewritten as two contours of
// points 0-2 and 3, point 3 given as one-byte offsets.
Bytes WithTwoContourSquare(uint16_t firstEnd, uint16_t secondEnd, unsigned char lastFlag) {
    Bytes font = ReadBytes(kTinyTrueType);
    // The tiny font uses short loca entries, so the second entry, glyph 1's start, is doubled to
    // get bytes.
    size_t glyph = TableStart(font, "glyf") + 2 * size_t{U16(font, TableStart(font, "loca") + 2)};
    Bytes square(34, 0);
    // Two contours: the triangle (100, 100) (600, 100) (600, 600), then the point (650, 650).
    const uint16_t header[] = {2, 100, 100, 650, 650, firstEnd, secondEnd, 0};
    for (size_t i = 0; i < 8; ++i) {
        Put16(square, 2 * i, header[i]);
    }
    // A flag of 1 is a point on the curve with two-byte steps. 0x36 gives the last point one-byte
    // positive steps on both axes, and lastFlag decides whether it is on the curve.
    const unsigned char flags[] = {1, 1, 1, static_cast<unsigned char>(lastFlag | 0x36)};
    std::copy_n(flags, 4, square.begin() + 16);
    // Coordinates are steps from the previous point: x goes 100, 600, 600 and y goes 100, 100,
    // 600. The single byte 50 then leads to (650, 650).
    const uint16_t steps[2][3] = {{100, 500, 0}, {100, 0, 500}};
    for (size_t axis = 0; axis < 2; ++axis) {
        // The header takes 16 bytes and the flags 4. Each axis needs 3 * 2 + 1 = 7 bytes, so x
        // starts at 20, y at 27, and the glyph ends at 34, the size it had. No offset elsewhere
        // has to change.
        size_t at = 20 + 7 * axis;
        for (size_t i = 0; i < 3; ++i) {
            Put16(square, at + 2 * i, steps[axis][i]);
        }
        square[at + 6] = 50;
    }
    std::copy(square.begin(), square.end(), font.begin() + long(glyph));
    return font;
}

// Found by fuzzing: a last contour of one off-curve point made the rasteriser read one point
// past the outline it had allocated.
TEST(FontFileCheck, RefusesTrueTypeContoursTheRasteriserWouldReadPast) {
    struct Case {
        const char* name;
        Bytes font;
        const char* problem;  // empty: drawn
    };
    // The arguments are the last point of each contour. Ends 2 and 3 leave point 3 alone in the
    // second contour, and ends 3 and 3 leave that contour with no points.
    const Case cases[] = {
        {"a last contour of one point on the curve", WithTwoContourSquare(2, 3, 1), ""},
        {"a last contour of one point off the curve", WithTwoContourSquare(2, 3, 0),
         "glyph 1 ends with a contour of one point off the curve"},
        {"contours ending out of order", WithTwoContourSquare(3, 3, 1),
         "glyph 1's contours end out of order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.problem != '\0') {
            ExpectRefused(c.font, c.problem);
            continue;
        }
        engine::AssetFaults::Clear();
        auto font =
            engine::Font::Open("tiny", std::make_shared<engine::FileBytes>(c.font), 0, "tiny.ttf");
        ASSERT_NE(font, nullptr) << engine::AssetFaults::first();
        // Shows that the check does not go too far: a lone point on the curve is harmless, and the
        // triangle must still be drawn.
        EXPECT_FALSE(font->Rasterize(1, 40).blank());
    }
}

// The tiny CFF font reads as it was made: glyphs, both kinds of GPOS kerning, outlines.
TEST(FontFileCheck, ATinyCffFontReadsThroughEveryStructure) {
    auto data = std::make_shared<engine::FileBytes>(ReadBytes(kTinyCff));
    ASSERT_GT(data->size(), 0u);
    engine::AssetFaults::Clear();
    auto font = engine::Font::Open("tiny", data, 0, "tiny-cff.otf");
    ASSERT_NE(font, nullptr) << engine::AssetFaults::first();
    EXPECT_EQ(font->GlyphIndex(U'A'), 1);
    EXPECT_EQ(font->GlyphIndex(U'g'), 2);
    EXPECT_NEAR(font->Kerning(1, 2), -0.05f, 1e-6f);  // a pair list
    EXPECT_NEAR(font->Kerning(2, 1), -0.03f, 1e-6f);  // class pairs
    // A pair that neither table lists has no kerning, not that of a neighbouring entry.
    EXPECT_NEAR(font->Kerning(1, 1), 0.0f, 1e-6f);
    for (int glyph : {1, 2}) {  // one through a global, one through a local subroutine
        const engine::RasterGlyph& raster = font->Rasterize(glyph, 40);
        EXPECT_FALSE(raster.blank()) << glyph;
        EXPECT_GE(raster.region.width, 19) << glyph;
    }
    EXPECT_TRUE(engine::AssetFaults::first().empty()) << engine::AssetFaults::first();
}

// Where the CFF table's pieces sit in the tiny font.
struct TinyCffLayout {
    Bytes font;
    size_t cff = 0;
    size_t topDict = 0;      // the top dictionary's first byte
    size_t charStrings = 0;  // the charstring index
    size_t fdSelect = 0;
    size_t fdArray = 0;
    size_t gpos = 0;

    TinyCffLayout() : font(ReadBytes(kTinyCff)) {
        cff = TableStart(font, "CFF ");
        gpos = TableStart(font, "GPOS");
        // Byte 2 of the header gives the header's size, so the name index starts right after it.
        size_t at = cff + font[cff + 2];
        at = IndexEnd(at);  // past the names to the one top dictionary
        // Past the index's count, its offset size and two four-byte offsets: an index of one item
        // stores where it starts and where it ends.
        topDict = at + 3 + 2 * 4;
        at = IndexEnd(IndexEnd(IndexEnd(at)));  // past it, the strings and global subroutines
        // The tiny font keeps its pieces directly one after another, so they are found by stepping
        // over each, without reading the offsets in the top dictionary.
        charStrings = at;
        fdSelect = IndexEnd(at);
        // The selector holds a format byte, a two-byte range count, 3 bytes for each range and a
        // two-byte end: 5 + 3 * ranges bytes in all.
        fdArray = fdSelect + 5 + 3 * U16(font, fdSelect + 1);
    }
    // Steps over an index made of a count, an offset size, count + 1 offsets and the data. Offsets
    // count from 1, so the last one less 1 is the data's length. One item with four-byte offsets
    // and a last offset of 6 takes 3 + 8 + 5 = 16 bytes. The index needs at least one item, since
    // an empty one is just its two count bytes.
    size_t IndexEnd(size_t at) const {
        size_t count = U16(font, at);
        size_t size = font[at + 2];
        size_t last = 0;
        for (size_t i = 0; i < size; ++i) {
            last = last << 8 | font[at + 3 + count * size + i];
        }
        return at + 3 + (count + 1) * size + last - 1;
    }
    // The top dictionary's operand for `op` (written as five bytes: 29 and a 32-bit number).
    size_t TopOperand(std::initializer_list<unsigned char> op) const {
        for (size_t at = topDict; at + 5 + op.size() <= font.size(); ++at) {
            if (font[at] == 29 && std::equal(op.begin(), op.end(), font.begin() + long(at + 5))) {
                // Points at the 32-bit number, so the byte before it is the 29 that says how to
                // read it. With several operands this finds the last, the one directly before the
                // operator.
                return at + 1;
            }
        }
        ADD_FAILURE() << "no such operand";
        return 0;
    }
};

TEST(FontFileCheck, RefusesCffStructuresTheRasteriserWouldReadPast) {
    struct Case {
        const char* name;
        std::function<void(TinyCffLayout&)> change;
        const char* problem;
    };
    // The header is 4 bytes long, so the name index has its count at 4 and its offset size at 6.
    // In the selector, ranges start at byte 3 and take 3 bytes, the first glyph and then the
    // dictionary. The second range is thus at 6 with its dictionary at 8, and the end mark is at
    // 9.
    const Case cases[] = {
        {"a header of another version", [](TinyCffLayout& t) { t.font[t.cff] = 2; },
         "the CFF table's header is not that of version 1"},
        {"a header longer than the table", [](TinyCffLayout& t) { t.font[t.cff + 2] = 250; },
         "the CFF table's name index lies outside the table"},
        {"a name index counting more names than there are",
         [](TinyCffLayout& t) { Put16(t.font, t.cff + 4, 0xFFFF); },
         "the CFF table's name index runs past the end of the table"},
        {"offsets of no bytes", [](TinyCffLayout& t) { t.font[t.cff + 6] = 0; },
         "the CFF table's name index has offsets of 0 bytes"},
        {"offsets that go back", [](TinyCffLayout& t) { Put32(t.font, t.charStrings + 3 + 4, 0); },
         "the CFF table's charstring index's offsets are out of order"},
        {"charstrings past the table",
         [](TinyCffLayout& t) { Put32(t.font, t.TopOperand({0x11}), 0x7FFFFFF0); },
         "the CFF table's charstring index lies outside the table"},
        {"a real number for an offset",
         [](TinyCffLayout& t) {
             // 1111111 written as nibbles in the same five bytes.
             size_t at = t.TopOperand({0x11}) - 1;
             // 30 opens a real number, seven digits 1 follow as half bytes, and the half byte F
             // ends it. Keeping to five bytes leaves the operator after it in place.
             const unsigned char real[] = {30, 0x11, 0x11, 0x11, 0x1F};
             std::copy_n(real, 5, t.font.begin() + long(at));
         },
         "the CFF table's top dictionary gives a real number where an integer is read"},
        {"a reserved operand byte", [](TinyCffLayout& t) { t.font[t.TopOperand({0x11}) - 1] = 31; },
         "the CFF table's top dictionary holds a reserved byte 31"},
        {"fewer charstrings than glyphs",
         [](TinyCffLayout& t) {
             // Two elements in the same bytes: the third offset becomes the last.
             Put16(t.font, t.charStrings, 2);
         },
         "the CFF table has 2 charstrings for 3 glyphs"},
        {"font dictionaries without a selector",
         [](TinyCffLayout& t) {
             Put32(t.font, t.TopOperand({0x0C, 0x25}), 0);
         },
         "the CFF table has font dictionaries but no selector for them"},
        {"a selector past the table",
         [](TinyCffLayout& t) {
             Put32(t.font, t.TopOperand({0x0C, 0x25}), 0x10000);
         },
         "the CFF table's font dictionary selector lies outside the table"},
        {"a selector of a format the rasteriser cannot read",
         [](TinyCffLayout& t) { t.font[t.fdSelect] = 1; },
         "the CFF table's font dictionary selector has format 1"},
        {"a selector naming a font dictionary there is not",
         [](TinyCffLayout& t) { t.font[t.fdSelect + 8] = 5; },
         "the CFF table's font dictionary selector names a font dictionary there is not"},
        {"a selector range of no glyphs",
         [](TinyCffLayout& t) { Put16(t.font, t.fdSelect + 9, 2); },
         "the CFF table's font dictionary selector has its ranges out of order"},
        {"a selector ending before the last glyph",
         [](TinyCffLayout& t) {
             // Both the second range's start and the end mark move down, so the ranges are still
             // in order and cover glyphs 0 and 1. Glyph 2 is then the one left out, which is a
             // different fault from the case before.
             Put16(t.font, t.fdSelect + 6, 1);
             Put16(t.font, t.fdSelect + 9, 2);
         },
         "the CFF table's font dictionary selector leaves glyphs without a font dictionary"},
        {"a private dictionary past the table",
         [](TinyCffLayout& t) {
             // The second font dictionary: its private offset, the last operand.
             size_t dict = t.IndexEnd(t.fdArray) - 11;
             // The dictionary ends its index and is 11 bytes long: two five-byte operands, size
             // and offset, and a one-byte operator. The offset's number starts after 5 bytes of
             // size and the marker byte, at 6.
             Put32(t.font, dict + 6, 0x00FFFFFF);
         },
         "the private dictionary of the CFF table's font dictionary lies outside the table"},
        {"local subroutines past the table",
         [](TinyCffLayout& t) {
             // The second private dictionary: 0 defaultWidthX, then 29 and the Subrs offset.
             size_t dict = t.IndexEnd(t.fdArray) - 11;
             // The private dictionary's offset counts from the start of the CFF table, not of the
             // file.
             size_t privateAt = t.cff + U32(t.font, dict + 6);
             // The zero and its operator take 2 bytes and the marker 29 the third, so the
             // subroutine offset is at 3.
             Put32(t.font, privateAt + 3, 0x00FFFFFF);
         },
         "the CFF table's local subroutine index lies outside the table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, so one case's damage does not reach the next, and positions are
        // worked out before anything is changed.
        TinyCffLayout tiny;
        c.change(tiny);
        ExpectRefused(tiny.font, c.problem);
    }
}

TEST(FontFileCheck, RefusesGposPairAdjustmentsTheRasteriserWouldReadPast) {
    // The pair list starts 28 bytes into the table, the class pairs 12 + 8 + 24 after it.
    const size_t pairs = 28, classes = pairs + 24;
    const std::string cut = "a pair adjustment in the GPOS table runs past its end";
    struct Case {
        const char* name;
        size_t at;  // from the table's start
        uint16_t value;
        std::string problem;
    };
    // Offsets become 0xFF00 (65280) and counts 0x4000 (16384), both far beyond a table in a font
    // of a few hundred bytes. Inside the pair list, the coverage offset is at 2, the pair set
    // offset at 10, the coverage list at 12 and the pair set at 18. The class pairs have their
    // second class count at 14, their coverage at 24 and their two class definitions at 34 and 44.
    const Case cases[] = {
        {"a lookup list past the table", 8, 0xFF00,
         "the GPOS table's lookup list runs past its end"},
        {"more lookups than listed", 14, 0x4000, "the GPOS table's lookup list runs past its end"},
        {"a lookup past the table", 16, 0xFF00, "a lookup of the GPOS table runs past its end"},
        {"a pair list's coverage past the table", pairs + 2, 0xFF00, cut},
        {"a coverage list longer than the table", pairs + 12 + 2, 0x4000, cut},
        {"a pair set past the table", pairs + 10, 0xFF00, cut},
        {"a pair set longer than the table", pairs + 18, 0x4000, cut},
        {"coverage ranges longer than the table", classes + 24 + 2, 0x4000, cut},
        {"a class list longer than the table", classes + 44 + 4, 0x4000, cut},
        {"class ranges longer than the table", classes + 34 + 2, 0x4000, cut},
        {"more class pairs than the table holds", classes + 14, 0x4000, cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TinyCffLayout tiny;
        Put16(tiny.font, tiny.gpos + c.at, c.value);
        ExpectRefused(tiny.font, c.problem);
    }
}

// Fields every font has that the rasteriser divides by or indexes with.
TEST(FontFileCheck, RefusesHeadersThatBreakScalingOrTableLookup) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
        const char* problem;
    };
    const Case cases[] = {
        {"no units per em", [](Bytes& b) { Put16(b, TableStart(b, "head") + 18, 0); },
         "the head table gives 0 units per em (expected 16 to 16384)"},
        {"no glyphs", [](Bytes& b) { Put16(b, TableStart(b, "maxp") + 4, 0); },
         "the maxp table gives the font no glyphs"},
        {"a second table of a name, cut short, listed first",
         [](Bytes& b) {
             // The rasteriser takes the first "cmap" it finds.
             size_t record = Record(b, "GPOS");
             std::copy_n("cmap", 4, b.begin() + long(record));
             // The false record lies within the file, 2 bytes long at its very end, so a plain
             // bounds check would pass it. It is refused for being too short to hold a cmap
             // header. Directory records are sorted by tag and capitals sort first, so GPOS comes
             // before the real cmap.
             Put32(b, record + 8, static_cast<uint32_t>(b.size() - 2));
             Put32(b, record + 12, 2);
         },
         "the cmap table is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes font = ReadBytes(kTinyCff);
        c.change(font);
        ExpectRefused(font, c.problem);
    }
}

// A character map may name any glyph number; the font's metrics and outlines hold only its
// own glyphs, so the others read as the missing glyph instead of past the tables.
TEST(FontFileCheck, GlyphsPastTheGlyphCountReadAsTheMissingGlyph) {
    Bytes bytes = ReadBytes(kTinyCff);
    size_t map = TableStart(bytes, "cmap") + 12;       // the one format 4 map
    // After the map's 14-byte header come the end codes (8 bytes), 2 bytes of padding and the
    // start codes (8 bytes), then the deltas. The delta is added to the character, so 0x41 now
    // leads to 60000, far past the font's own glyphs.
    Put16(bytes, map + 14 + 8 + 2 + 8, 60000 - 0x41);  // 'A''s segment's delta
    engine::AssetFaults::Clear();
    auto font =
        engine::Font::Open("tiny", std::make_shared<engine::FileBytes>(bytes), 0, "tiny-cff.otf");
    ASSERT_NE(font, nullptr) << engine::AssetFaults::first();
    EXPECT_EQ(font->GlyphIndex(U'A'), 0);
    // Callers may also pass such a number directly, so advance, kerning and drawing have to limit
    // it themselves and not count on GlyphIndex.
    EXPECT_FLOAT_EQ(font->Advance(60000), font->Advance(0));
    EXPECT_FLOAT_EQ(font->Kerning(60000, 2), font->Kerning(0, 2));
    font->Rasterize(60000, 24);
    EXPECT_TRUE(engine::AssetFaults::first().empty()) << engine::AssetFaults::first();
}

// A CFF table of three glyphs without CID keys, built around one glyph's outline program.
struct CffProgram {
    Bytes glyph;
    std::vector<Bytes> globalSubrs;
    std::vector<Bytes> localSubrs;
};

Bytes CffNumber(int v) {
    // Small numbers take one byte, 32 to 246, which stays clear of the operators below 32: -107
    // becomes 32 and 100 becomes 239. Others take 28 and two bytes, so 500 is 28, 1, 244. The
    // value must fit 16 signed bits.
    if (v >= -107 && v <= 107) {
        return {static_cast<unsigned char>(v + 139)};
    }
    return {28, static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
}
// Takes five bytes whatever the value, so a dictionary keeps its size when its offsets are filled
// in. CffTable depends on that.
Bytes CffOffset(uint32_t v) {
    Bytes b(5, 29);
    Put32(b, 1, v);
    return b;
}
Bytes CffIndex(const std::vector<Bytes>& items) {
    // An empty index is its zero count alone, with no offset size or offsets.
    if (items.empty()) {
        return {0, 0};
    }
    Bytes b(3 + 4 * (items.size() + 1), 0);
    Put16(b, 0, static_cast<uint16_t>(items.size()));
    b[2] = 4;
    uint32_t offset = 1;
    // Runs once more than there are items, to write the end of the last one. Items of 1 and 3
    // bytes give the offsets 1, 2 and 5.
    for (size_t i = 0; i <= items.size(); ++i) {
        Put32(b, 3 + 4 * i, offset);
        if (i < items.size()) {
            offset += static_cast<uint32_t>(items[i].size());
        }
    }
    for (const Bytes& item : items) {
        b.insert(b.end(), item.begin(), item.end());
    }
    return b;
}
// Numbers and operators: a number is pushed, an operator (a byte below 32) is written as is.
struct CffOp {
    unsigned char code;
};
Bytes Program(std::initializer_list<std::variant<int, CffOp>> parts) {
    Bytes b;
    for (const auto& part : parts) {
        Bytes piece = std::holds_alternative<int>(part) ? CffNumber(std::get<int>(part))
                                                        : Bytes{std::get<CffOp>(part).code};
        b.insert(b.end(), piece.begin(), piece.end());
    }
    return b;
}
Bytes Repeat(const Bytes& piece, int times, const Bytes& end) {
    Bytes b;
    for (int i = 0; i < times; ++i) {
        b.insert(b.end(), piece.begin(), piece.end());
    }
    b.insert(b.end(), end.begin(), end.end());
    return b;
}
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const Bytes& part : parts) {
        b.insert(b.end(), part.begin(), part.end());
    }
    return b;
}

Bytes CffTable(const CffProgram& p) {
    const Bytes endchar{0x0E};
    const Bytes header{1, 0, 4, 4};
    const Bytes names = CffIndex({Bytes{'T'}});
    const Bytes strings = CffIndex({});
    const Bytes globals = CffIndex(p.globalSubrs);
    // Three charstrings, to match the glyph count in the tiny font's maxp table. Glyph 1 has the
    // program under test, and the other two end at once.
    const Bytes charStrings = CffIndex({endchar, p.glyph, endchar});
    // One five-byte operand and its operator make 6 bytes. The offset counts from this
    // dictionary's start, so 6 means directly behind it, where the local subroutines are put.
    const Bytes privateDict = Join({CffOffset(6), Bytes{19}});  // Subrs right after it
    auto top = [](uint32_t charStringsAt, uint32_t privateAt) {
        return Join(
            {CffOffset(charStringsAt), Bytes{17}, CffOffset(6), CffOffset(privateAt), Bytes{18}});
    };
    // The top dictionary holds offsets that depend on its own size, so it is first built with
    // zeros just to measure it. With no global subroutines, the charstrings start at 4 + 12 + 28 +
    // 2 + 2 = 48.
    size_t topSize = CffIndex({top(0, 0)}).size();
    auto charStringsAt = static_cast<uint32_t>(header.size() + names.size() + topSize +
                                               strings.size() + globals.size());
    auto privateAt = static_cast<uint32_t>(charStringsAt + charStrings.size());
    return Join({header, names, CffIndex({top(charStringsAt, privateAt)}), strings, globals,
                 charStrings, privateDict, CffIndex(p.localSubrs)});
}

// The tiny font with its CFF table replaced by `table`, put at the end of the file.
Bytes WithCffTable(const Bytes& table) {
    Bytes font = ReadBytes(kTinyCff);
    size_t record = Record(font, "CFF ");
    // The font's size is taken before the new table is added, since that is where the table will
    // start. The old table's bytes stay, with no record leading to them, so the other tables keep
    // their places.
    Put32(font, record + 8, static_cast<uint32_t>(font.size()));
    Put32(font, record + 12, static_cast<uint32_t>(table.size()));
    font.insert(font.end(), table.begin(), table.end());
    return font;
}

// The rasteriser runs a glyph's program with no limit on its steps or its coordinates, and
// asserts on a hint mask past the program's end; each such glyph is drawn blank and reported.
// Programs it merely stops early (too few operands, a subroutine that is not there, calls
// nested past its limit) are drawn as far as they go.
TEST(FontFileCheck, CffGlyphProgramsAreRunBeforeTheRasteriserRunsThem) {
    // Calls add a bias of 107 to their operand when there are few subroutines, so -107 calls
    // subroutine 0.
    const CffOp rmoveto{0x15}, rlineto{0x05}, rrcurveto{0x08}, endchar{0x0E}, callsubr{0x0A},
        callgsubr{0x1D}, ret{0x0B}, hstemhm{0x12}, hintmask{0x13};
    struct Case {
        const char* name;
        CffProgram program;
        std::string problem;  // empty: drawn
    };
    // The curve ends at 30000, within range, and only its second control point reaches 60000. The
    // case with many calls makes 150 * 150 = 22500 inner calls but nests just two deep, so it
    // meets the step limit and not the nesting limit. Two stem hints need one mask byte, and the
    // first faulty program ends before it.
    const Case cases[] = {
        {"a square", {Program({100, 0, rmoveto, 500, 0, rlineto, 0, 500, rlineto, endchar})}, ""},
        {"a hint mask past the program's end",
         {Program({0, 50, hstemhm, 0, 50, hstemhm, hintmask})},
         "glyph 1's outline program's hint mask runs past its end"},
        {"a point past the coordinate range",
         {Program({32000, 0, rmoveto, 32000, 0, rlineto, endchar})},
         "glyph 1's outline program reaches past 32767 units"},
        {"a curve's control point past the coordinate range",
         {Program({0, 0, rmoveto, 30000, 0, 30000, 0, -30000, 0, rrcurveto, endchar})},
         "glyph 1's outline program reaches past 32767 units"},
        {"a point past the range reached through many subroutine calls",
         {Repeat(Program({-107, callgsubr}), 100, Program({endchar})),
          {Program({30000, 0, rlineto, ret})}},
         "glyph 1's outline program reaches past 32767 units"},
        {"subroutines calling subroutines far more often than any outline",
         {Repeat(Program({-107, callgsubr}), 150, Program({endchar})),
          {Repeat(Program({-107, callsubr}), 150, Program({ret}))},
          {Program({ret})}},
         "glyph 1's outline program runs longer than 20000 steps"},
        {"a subroutine calling itself past the nesting limit",
         {Program({-107, callgsubr, endchar}), {Program({-107, callgsubr, ret})}},
         ""},
        {"a call to a subroutine that is not there",
         {Program({-107, callsubr, 100, 0, rmoveto, endchar})},
         ""},
        {"a program that runs off its end", {Program({100, 0, rmoveto, 0, 50})}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AssetFaults::Clear();
        auto font = engine::Font::Open(
            "tiny", std::make_shared<engine::FileBytes>(WithCffTable(CffTable(c.program))), 0,
            "tiny-cff.otf");
        // The faulty programs do not keep the font from opening: the fault costs the one glyph,
        // and is reported once that glyph is rasterised.
        ASSERT_NE(font, nullptr) << engine::AssetFaults::first();
        const engine::RasterGlyph& raster = font->Rasterize(1, 24);
        if (c.problem.empty()) {
            // Only the lack of a fault is checked, because a program that stops early may have
            // drawn nothing by then.
            EXPECT_TRUE(engine::AssetFaults::first().empty()) << engine::AssetFaults::first();
        } else {
            EXPECT_TRUE(raster.blank());
            EXPECT_EQ(engine::AssetFaults::first(), "tiny-cff.otf: " + c.problem);
        }
        engine::AssetFaults::Clear();
    }
}

}  // namespace
