#include "engine/text/FontFileCheck.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Big-endian reads from a span whose bounds the caller has checked.
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
int16_t I16(const unsigned char* p) {
    return static_cast<int16_t>(U16(p));
}
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

struct Table {
    uint64_t offset = 0;
    uint64_t length = 0;
    bool present = false;
};

class Checker {
public:
    Checker(const unsigned char* data, size_t size) : data_(data), size_(size) {}

    bool Check(int faceIndex, std::string& problem) {
        problem_ = &problem;
        uint64_t face = 0;
        if (!Face(faceIndex, face) || !Directory(face)) {
            return false;
        }
        if (!tables_[kCmap].present || !tables_[kHead].present || !tables_[kHhea].present ||
            !tables_[kHmtx].present || !tables_[kMaxp].present) {
            return Fail("a table the font needs (cmap, head, hhea, hmtx or maxp) is missing");
        }
        if (!Fits(tables_[kHead], 0, 54) || !Fits(tables_[kMaxp], 0, 6) ||
            !Fits(tables_[kHhea], 0, 36)) {
            return Fail("the head, maxp or hhea table is cut short");
        }
        glyphs_ = U16(At(kMaxp, 4));
        return Metrics() && Outlines() && CharacterMap() && Kerning();
    }

private:
    enum : int { kCmap, kHead, kHhea, kHmtx, kMaxp, kLoca, kGlyf, kKern, kCff, kTableCount };

    bool Fail(const std::string& what) {
        *problem_ = what;
        return false;
    }
    bool InFile(uint64_t offset, uint64_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }
    bool Fits(const Table& table, uint64_t offset, uint64_t length) const {
        return offset <= table.length && length <= table.length - offset;
    }
    const unsigned char* At(int table, uint64_t offset) const {
        return data_ + tables_[table].offset + offset;
    }

    bool Face(int faceIndex, uint64_t& face) {
        if (size_ < 12) {
            return Fail("the file is too short for a font header");
        }
        if (U32(data_) != 0x74746366u) {  // "ttcf"
            face = 0;
            return faceIndex == 0 || Fail("a single font has no face " + std::to_string(faceIndex));
        }
        uint32_t faces = U32(data_ + 8);
        if (!InFile(12, uint64_t{faces} * 4)) {
            return Fail("the collection's face list runs past the end of the file");
        }
        if (faceIndex < 0 || static_cast<uint32_t>(faceIndex) >= faces) {
            return Fail("face " + std::to_string(faceIndex) + " requested, the file has " +
                        std::to_string(faces));
        }
        face = U32(data_ + 12 + 4 * static_cast<uint64_t>(faceIndex));
        return true;
    }

    bool Directory(uint64_t face) {
        if (!InFile(face, 12)) {
            return Fail("the face's header lies past the end of the file");
        }
        uint32_t version = U32(data_ + face);
        if (version != 0x00010000u && version != 0x74727565u && version != 0x4F54544Fu) {
            return Fail("not a TrueType or OpenType font file");
        }
        uint16_t count = U16(data_ + face + 4);
        if (!InFile(face + 12, uint64_t{count} * 16)) {
            return Fail("the table directory runs past the end of the file");
        }
        static const char* const kTags[kTableCount] = {"cmap", "head", "hhea", "hmtx", "maxp",
                                                       "loca", "glyf", "kern", "CFF "};
        for (uint16_t i = 0; i < count; ++i) {
            const unsigned char* record = data_ + face + 12 + 16 * uint64_t{i};
            for (int t = 0; t < kTableCount; ++t) {
                if (std::string(reinterpret_cast<const char*>(record), 4) != kTags[t]) {
                    continue;
                }
                Table table{U32(record + 8), U32(record + 12), true};
                if (!InFile(table.offset, table.length)) {
                    return Fail(std::string("the ") + kTags[t] +
                                " table runs past the end of the file");
                }
                tables_[t] = table;
            }
        }
        return true;
    }

    bool Metrics() {
        uint64_t longMetrics = U16(At(kHhea, 34));
        uint64_t shortMetrics = glyphs_ > longMetrics ? glyphs_ - longMetrics : 0;
        if (longMetrics == 0 || !Fits(tables_[kHmtx], 0, longMetrics * 4 + shortMetrics * 2)) {
            return Fail("the hmtx table is shorter than its glyph metrics");
        }
        return true;
    }

    bool Outlines() {
        if (!tables_[kGlyf].present && !tables_[kLoca].present) {
            // Outlines in a CFF table are read through bounded buffers.
            return tables_[kCff].present || Fail("the font has no glyph outlines");
        }
        if (!tables_[kGlyf].present || !tables_[kLoca].present) {
            return Fail("the font has a glyf or a loca table without the other");
        }
        int16_t format = I16(At(kHead, 50));
        if (format != 0 && format != 1) {
            return Fail("the head table's glyph offset format is " + std::to_string(format));
        }
        uint64_t entry = format == 0 ? 2 : 4;
        if (!Fits(tables_[kLoca], 0, (uint64_t{glyphs_} + 1) * entry)) {
            return Fail("the loca table is shorter than the glyph count");
        }
        offsets_.resize(glyphs_ + 1u);
        for (uint32_t g = 0; g <= glyphs_; ++g) {
            const unsigned char* p = At(kLoca, g * entry);
            offsets_[g] = format == 0 ? uint64_t{U16(p)} * 2 : U32(p);
            if (offsets_[g] > tables_[kGlyf].length || (g > 0 && offsets_[g] < offsets_[g - 1])) {
                return Fail("glyph " + std::to_string(g) + "'s offset lies outside the glyf table");
            }
        }
        for (uint32_t g = 0; g < glyphs_; ++g) {
            if (!Glyph(g)) {
                return false;
            }
        }
        return true;
    }

    bool Glyph(uint32_t g) {
        uint64_t length = offsets_[g + 1] - offsets_[g];
        if (length == 0) {
            return true;
        }
        const std::string where = "glyph " + std::to_string(g);
        const unsigned char* p = At(kGlyf, offsets_[g]);
        if (length < 10) {
            return Fail(where + " is cut short");
        }
        int16_t contours = I16(p);
        uint64_t at = 10;
        if (contours >= 0) {
            // End points, instructions, then one flag and one x and y per point.
            if (at + 2 * uint64_t(contours) + 2 > length) {
                return Fail(where + "'s contours run past its data");
            }
            uint64_t points = contours == 0 ? 0 : uint64_t{U16(p + at + 2 * (contours - 1))} + 1;
            at += 2 * uint64_t(contours);
            at += 2 + uint64_t{U16(p + at)};
            uint64_t coordinates = 0;
            for (uint64_t n = 0; n < points;) {
                if (at >= length) {
                    return Fail(where + "'s point flags run past its data");
                }
                unsigned char flag = p[at++];
                uint64_t repeat = 1;
                if (flag & 8) {
                    if (at >= length) {
                        return Fail(where + "'s point flags run past its data");
                    }
                    repeat += p[at++];
                }
                uint64_t bytes = ((flag & 2)    ? 1
                                  : (flag & 16) ? 0
                                                : 2) +
                                 ((flag & 4)    ? 1
                                  : (flag & 32) ? 0
                                                : 2);
                coordinates += bytes * repeat;
                n += repeat;
            }
            if (at + coordinates > length) {
                return Fail(where + "'s coordinates run past its data");
            }
            return true;
        }
        // A composite: parts that each name another glyph, with a flag saying whether more follow.
        for (bool more = true; more;) {
            if (at + 4 > length) {
                return Fail(where + "'s parts run past its data");
            }
            uint16_t flags = U16(p + at);
            uint16_t part = U16(p + at + 2);
            if (part >= glyphs_ || part == g) {
                return Fail(where + " is built of glyph " + std::to_string(part) +
                            ", which it can't be");
            }
            at += 4 + ((flags & 1) ? 4 : 2);
            at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            more = (flags & 0x20) != 0;
        }
        if (at > length) {
            return Fail(where + "'s parts run past its data");
        }
        return Composites(g, 0);
    }

    // Parts of parts must end: a cycle would make drawing the glyph recurse forever.
    bool Composites(uint32_t g, int depth) {
        if (depth > 8) {
            return Fail("glyph " + std::to_string(g) + " is built of parts nested too deep");
        }
        uint64_t length = offsets_[g + 1] - offsets_[g];
        const unsigned char* p = At(kGlyf, offsets_[g]);
        if (length < 10 || I16(p) >= 0) {
            return true;
        }
        uint64_t at = 10;
        for (bool more = true; more && at + 4 <= length;) {
            uint16_t flags = U16(p + at);
            uint16_t part = U16(p + at + 2);
            if (part < glyphs_ && !Composites(part, depth + 1)) {
                return false;
            }
            at += 4 + ((flags & 1) ? 4 : 2);
            at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            more = (flags & 0x20) != 0;
        }
        return true;
    }

    bool CharacterMap() {
        const Table& cmap = tables_[kCmap];
        if (!Fits(cmap, 0, 4)) {
            return Fail("the cmap table is cut short");
        }
        uint16_t count = U16(At(kCmap, 2));
        if (!Fits(cmap, 4, uint64_t{count} * 8)) {
            return Fail("the cmap table's encodings run past its end");
        }
        // The rasteriser reads the last Unicode map listed, whatever its format.
        uint64_t read = 0;
        bool found = false;
        for (uint16_t i = 0; i < count; ++i) {
            const unsigned char* record = At(kCmap, 4 + 8 * uint64_t{i});
            uint64_t offset = U32(record + 4);
            if (!Subtable(offset)) {
                return false;
            }
            uint16_t platform = U16(record);
            uint16_t encoding = U16(record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
                read = offset;
                found = true;
            }
        }
        if (found) {
            uint16_t format = U16(At(kCmap, read));
            if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13) {
                return Fail("the Unicode character map has format " + std::to_string(format) +
                            ", which the rasteriser cannot read");
            }
        }
        return true;
    }

    bool Subtable(uint64_t offset) {
        const Table& cmap = tables_[kCmap];
        const std::string cut = "a character map in the cmap table is cut short";
        if (!Fits(cmap, offset, 2)) {
            return Fail(cut);
        }
        const unsigned char* p = At(kCmap, offset);
        uint64_t room = cmap.length - offset;
        switch (U16(p)) {
            case 0:
                // Looked up as far as the length the map gives itself.
                return (room >= 262 && room >= U16(p + 2)) || Fail(cut);
            case 6:
                return (room >= 10 && room >= 10 + 2 * uint64_t{U16(p + 8)}) || Fail(cut);
            case 12:
            case 13:
                return (room >= 16 && room >= 16 + 12 * uint64_t{U32(p + 12)}) || Fail(cut);
            case 4:
                return Segments(p, room);
            default:
                return true;  // formats the rasteriser does not read
        }
    }

    // Format 4: segments found by a binary search the header steers, so its fields must agree.
    bool Segments(const unsigned char* p, uint64_t room) {
        if (room < 14) {
            return Fail("a character map in the cmap table is cut short");
        }
        uint64_t segments = U16(p + 6) / 2;
        uint64_t searchRange = 2;
        uint64_t selector = 0;
        while (searchRange * 2 <= segments * 2) {
            searchRange *= 2;
            ++selector;
        }
        if (segments == 0 || U16(p + 8) != searchRange || U16(p + 10) != selector ||
            U16(p + 12) != segments * 2 - searchRange || room < 16 + 8 * segments) {
            return Fail("a segment map in the cmap table does not match its size");
        }
        const uint64_t ends = 14;
        const uint64_t starts = 16 + 2 * segments;
        const uint64_t rangeOffsets = 16 + 6 * segments;
        for (uint64_t s = 0; s < segments; ++s) {
            uint16_t end = U16(p + ends + 2 * s);
            uint16_t start = U16(p + starts + 2 * s);
            uint16_t range = U16(p + rangeOffsets + 2 * s);
            if (range == 0 || end < start) {
                continue;
            }
            // Glyph ids at 2 bytes a character, counted from the range offset's own place.
            uint64_t last = rangeOffsets + 2 * s + range + 2 * uint64_t(end - start);
            if (last + 2 > room) {
                return Fail("a segment of the cmap table points past its end");
            }
        }
        return true;
    }

    bool Kerning() {
        const Table& kern = tables_[kKern];
        if (!kern.present) {
            return true;
        }
        if (!Fits(kern, 0, 4)) {
            return Fail("the kern table is cut short");
        }
        if (U16(At(kKern, 2)) == 0) {
            return true;
        }
        if (!Fits(kern, 0, 18)) {
            return Fail("the kern table is cut short");
        }
        uint64_t pairs = U16(At(kKern, 10));
        return Fits(kern, 18, pairs * 6) || Fail("the kern table's pairs run past its end");
    }

    const unsigned char* data_;
    size_t size_;
    std::string* problem_ = nullptr;
    Table tables_[kTableCount];
    uint32_t glyphs_ = 0;
    std::vector<uint64_t> offsets_;
};

}  // namespace

bool CheckFontFile(const unsigned char* data, size_t size, int faceIndex, std::string& problem) {
    return Checker(data, size).Check(faceIndex, problem);
}

}  // namespace engine
