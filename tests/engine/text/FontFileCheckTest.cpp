#include "engine/text/FontFileCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/AssetFaults.h"
#include "engine/text/Font.h"

using engine::CheckFontFile;

namespace {

using Bytes = std::vector<unsigned char>;

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kNotoCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

Bytes ReadBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t U32(const Bytes& b, size_t at) {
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
             return Bytes{0, 1, 0, 0};
         },
         "the file is too short for a font header"},
        {"the first 3000 bytes", [&] { return Bytes(dejaVu.begin(), dejaVu.begin() + 3000); },
         "table runs past the end of the file"},
        {"directory past the end", [&] { return Bytes(dejaVu.begin(), dejaVu.begin() + 40); },
         "the table directory runs past the end of the file"},
        {"collection with a face far away",
         [] {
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
             Put16(b, TableStart(b, "maxp") + 4, 0xFFFF);
             return b;
         },
         "shorter than"},
        {"a glyph offset past the outlines",
         [&] {
             Bytes b = dejaVu;
             bool shortOffsets = b[TableStart(b, "head") + 51] == 0;
             size_t loca = TableStart(b, "loca");
             shortOffsets ? Put16(b, loca + 2, 0xFFFF) : Put32(b, loca + 4, 0x7FFFFFFF);
             return b;
         },
         "glyph 1's offset lies outside the glyf table"},
        {"a metrics count of zero",
         [&] {
             Bytes b = dejaVu;
             Put16(b, TableStart(b, "hhea") + 34, 0);
             return b;
         },
         "the hmtx table is shorter than its glyph metrics"},
        {"a character map past the table",
         [&] {
             Bytes b = dejaVu;
             Put32(b, TableStart(b, "cmap") + 8, 0x00FFFFFF);
             return b;
         },
         "a character map in the cmap table is cut short"},
        {"a Unicode character map of a format the rasteriser cannot read",
         [&] {
             Bytes b = dejaVu;
             size_t cmap = TableStart(b, "cmap");
             size_t records = size_t{b[cmap + 2]} << 8 | b[cmap + 3];
             Put16(b, cmap + U32(b, cmap + 4 + 8 * (records - 1) + 4), 8);
             return b;
         },
         "the Unicode character map has format 8, which the rasteriser cannot read"},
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
        auto data = std::make_shared<Bytes>(font);
        EXPECT_EQ(engine::Font::Open("bad", data, 0, "bad.ttf"), nullptr);
        EXPECT_EQ(engine::AssetFaults::first(), "bad.ttf: " + problem);
        engine::AssetFaults::Clear();
    }
}

}  // namespace
