#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The glyph outlines of an OpenType font's CFF table, checked the way the glyph rasteriser
// reads them. The rasteriser takes the table to be hundreds of megabytes long and trusts its
// offsets and counts, and it asserts on operand encodings it does not expect. So Read checks,
// inside the table's real length: the header; the name, top dictionary, string and global
// subroutine indexes; the top dictionary; the private dictionary and its local subroutines;
// the charstrings; and for a CID-keyed font the font dictionaries, their private dictionaries
// and subroutines, and the selector that gives each glyph its font dictionary.
//
// A glyph's outline is a small program that calls subroutines, and a hostile one can run for
// ever in effect (ten levels of subroutines each calling the next many times) or throw its
// points out of any coordinate range. CheckGlyph runs one glyph's program as the rasteriser
// would, without drawing, and refuses it before the rasteriser sees it.
class CffOutlines {
public:
    // Reads the table of `length` bytes at `table`, for a font of `glyphCount` glyphs. The
    // bytes must outlive this object. False with one line saying what is wrong.
    bool Read(const unsigned char* table, uint64_t length, uint32_t glyphCount,
              std::string& problem);

    // Glyph `glyph` (below the glyph count given to Read) is drawn safely: its program stays
    // inside its data and the coordinate range, and ends within kMaxSteps.
    bool CheckGlyph(uint32_t glyph, std::string& problem) const;

    // The most operators and operands one glyph's program may run. The longest outline program
    // in the Noto CJK faces runs under 2,000.
    static constexpr int kMaxSteps = 20000;
    // How far from the origin an outline's points may reach, in font units: the range of the
    // rasteriser's vertex coordinates.
    static constexpr float kMaxCoordinate = 32767.0f;

private:
    // A run of the table's bytes read like the rasteriser's buffers: a read past the end gives 0.
    struct Bytes {
        const unsigned char* data = nullptr;
        int64_t size = 0;
        int64_t cursor = 0;

        uint8_t Get8() { return cursor < size ? data[cursor++] : 0; }
        uint32_t Get(int count);
        // The bytes from `offset` for `length`; none when that is not inside.
        Bytes Range(int64_t offset, int64_t length) const;
    };

    bool Fail(const std::string& what);
    // An index: a count, offsets, then data. Sets `index` to its bytes.
    bool Index(int64_t at, const char* what, Bytes& index, int64_t* end = nullptr);
    // Element `i` of an index the way the rasteriser takes it; empty when `i` is out of range.
    static Bytes Element(const Bytes& index, int64_t i);
    static uint32_t Count(const Bytes& index);
    bool Dictionary(Bytes dict, const char* what);
    // The first `count` numbers given for `key`, as the rasteriser reads them (uint32).
    bool Integers(Bytes dict, int key, int count, uint32_t* out, const char* what);
    // The local subroutines a font dictionary's private dictionary names.
    bool PrivateSubroutines(const Bytes& fontDict, const char* what, Bytes& subrs);
    bool Selector();
    int FontDictOf(uint32_t glyph) const;
    static Bytes Subroutine(const Bytes& index, int number);

    std::string* problem_ = nullptr;
    Bytes table_;
    uint32_t glyphCount_ = 0;
    Bytes globalSubrs_;
    Bytes localSubrs_;
    Bytes charStrings_;
    bool cid_ = false;
    Bytes selector_;
    std::vector<Bytes> fontDictSubrs_;
};

}  // namespace engine
