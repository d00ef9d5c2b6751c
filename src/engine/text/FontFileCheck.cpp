/*
 * Walks a font file from its header inwards and stops at the first thing that would send a reader
 * out of bounds. Check finds the face, records the tables it wants and reads the glyph count, then
 * tests metrics, outlines, character maps, kerning and positioning. The later steps rely on the
 * table ranges and glyph count found earlier, so the order matters. Sizes are worked out in 64
 * bits and compared with the file or table before the bytes are read. A failing step leaves its
 * reason in `problem`, and false travels back up.
 */
#include "engine/text/FontFileCheck.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/text/BigEndian.h"

namespace engine {

namespace {

struct FontTable {
    uint64_t offset = 0;
    uint64_t length = 0;
    bool present = false;
};

// Serves one Check: Directory skips a table already marked present, so a second call on the same
// object would keep the first face's tables.
class FontFileChecker {
public:
    FontFileChecker(const unsigned char* data, size_t size, CffOutlines& cff)
        : data_(data), size_(size), cff_(cff) {}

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
        // These sizes cover the fields read later without another test: units per em at 18 and the
        // offset format at 50 in head, the glyph count at 4 in maxp, the metrics count at 34 in
        // hhea.
        if (!Fits(tables_[kHead], 0, 54) || !Fits(tables_[kMaxp], 0, 6) ||
            !Fits(tables_[kHhea], 0, 36)) {
            return Fail("the head, maxp or hhea table is cut short");
        }
        uint16_t unitsPerEm = ReadU16(At(kHead, 18));
        if (unitsPerEm < 16 || unitsPerEm > 16384) {
            return Fail("the head table gives " + std::to_string(unitsPerEm) +
                        " units per em (expected 16 to 16384)");
        }
        glyphs_ = ReadU16(At(kMaxp, 4));
        if (glyphs_ == 0) {
            return Fail("the maxp table gives the font no glyphs");
        }
        return Metrics() && Outlines() && CharacterMap() && Kerning() && Positioning();
    }

private:
    // The order must match kTags in Directory, which is indexed by the same numbers; kTableCount
    // stays last because it sizes both arrays.
    enum : int { kCmap, kHead, kHhea, kHmtx, kMaxp, kLoca, kGlyf, kKern, kCff, kGpos, kTableCount };

    bool Fail(const std::string& what) {
        *problem_ = what;
        return false;
    }
    // Subtracts instead of adding, so a huge length cannot wrap round to a small sum. In a file of
    // 100 bytes, offset 90 with length 20 fails because 20 is more than the 10 left.
    bool InFile(uint64_t offset, uint64_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }
    bool Fits(const FontTable& table, uint64_t offset, uint64_t length) const {
        return offset <= table.length && length <= table.length - offset;
    }
    // Does no checking of its own: callers prove the range with Fits first.
    const unsigned char* At(int table, uint64_t offset) const {
        return data_ + tables_[table].offset + offset;
    }

    bool Face(int faceIndex, uint64_t& face) {
        if (size_ < 12) {
            return Fail("the file is too short for a font header");
        }
        if (ReadU32(data_) != 0x74746366u) {  // "ttcf"
            face = 0;
            return faceIndex == 0 || Fail("a single font has no face " + std::to_string(faceIndex));
        }
        uint32_t faces = ReadU32(data_ + 8);
        if (!InFile(12, uint64_t{faces} * 4)) {
            return Fail("the collection's face list runs past the end of the file");
        }
        if (faceIndex < 0 || static_cast<uint32_t>(faceIndex) >= faces) {
            return Fail("face " + std::to_string(faceIndex) + " requested, the file has " +
                        std::to_string(faces));
        }
        face = ReadU32(data_ + 12 + 4 * static_cast<uint64_t>(faceIndex));
        return true;
    }

    // Fills `tables_` from a 12-byte header and 16 bytes a table. Records with other tags are
    // passed over, so a bad range in one of them does not fail the font.
    bool Directory(uint64_t face) {
        if (!InFile(face, 12)) {
            return Fail("the face's header lies past the end of the file");
        }
        uint32_t version = ReadU32(data_ + face);
        if (version != 0x00010000u && version != 0x74727565u && version != 0x4F54544Fu) {
            return Fail("not a TrueType or OpenType font file");
        }
        uint16_t count = ReadU16(data_ + face + 4);
        if (!InFile(face + 12, uint64_t{count} * 16)) {
            return Fail("the table directory runs past the end of the file");
        }
        static const char* const kTags[kTableCount] = {"cmap", "head", "hhea", "hmtx", "maxp",
                                                       "loca", "glyf", "kern", "CFF ", "GPOS"};
        for (uint16_t i = 0; i < count; ++i) {
            const unsigned char* record = data_ + face + 12 + 16 * uint64_t{i};
            for (int t = 0; t < kTableCount; ++t) {
                // The rasteriser takes the first table of a name.
                if (tables_[t].present ||
                    std::string(reinterpret_cast<const char*>(record), 4) != kTags[t]) {
                    continue;
                }
                // The offset counts from the start of the file, even for a face inside a
                // collection.
                FontTable table{ReadU32(record + 8), ReadU32(record + 12), true};
                if (!InFile(table.offset, table.length)) {
                    return Fail(std::string("the ") + kTags[t] +
                                " table runs past the end of the file");
                }
                tables_[t] = table;
            }
        }
        return true;
    }

    // The first metrics take 4 bytes (advance and side bearing), the glyphs beyond them 2 bytes
    // (side bearing alone). With 10 glyphs and 4 long metrics the table needs 4 * 4 + 6 * 2 = 28
    // bytes.
    bool Metrics() {
        uint64_t longMetrics = ReadU16(At(kHhea, 34));
        uint64_t shortMetrics = glyphs_ > longMetrics ? glyphs_ - longMetrics : 0;
        if (longMetrics == 0 || !Fits(tables_[kHmtx], 0, longMetrics * 4 + shortMetrics * 2)) {
            return Fail("the hmtx table is shorter than its glyph metrics");
        }
        return true;
    }

    // Picks the outline format: glyf and loca together win even if a CFF table is there too. Half
    // of that pair is an error, not a reason to fall back to CFF.
    bool Outlines() {
        if (!tables_[kGlyf].present && !tables_[kLoca].present) {
            if (!tables_[kCff].present) {
                return Fail("the font has no glyph outlines");
            }
            return cff_.Read(At(kCff, 0), tables_[kCff].length, glyphs_, *problem_);
        }
        if (!tables_[kGlyf].present || !tables_[kLoca].present) {
            return Fail("the font has a glyf or a loca table without the other");
        }
        int16_t format = ReadI16(At(kHead, 50));
        if (format != 0 && format != 1) {
            return Fail("the head table's glyph offset format is " + std::to_string(format));
        }
        uint64_t entry = format == 0 ? 2 : 4;
        // One entry more than there are glyphs, since glyph g's data runs from entry g to entry g
        // + 1. For 100 glyphs the short format takes 202 bytes.
        if (!Fits(tables_[kLoca], 0, (uint64_t{glyphs_} + 1) * entry)) {
            return Fail("the loca table is shorter than the glyph count");
        }
        offsets_.resize(glyphs_ + 1u);
        for (uint32_t g = 0; g <= glyphs_; ++g) {
            const unsigned char* p = At(kLoca, g * entry);
            offsets_[g] = format == 0 ? uint64_t{ReadU16(p)} * 2 : ReadU32(p);
            // Offsets may repeat, which marks an empty glyph, but not go down. That keeps the
            // length computed from two neighbours in Glyph and Composites from wrapping.
            if (offsets_[g] > tables_[kGlyf].length || (g > 0 && offsets_[g] < offsets_[g - 1])) {
                return Fail("glyph " + std::to_string(g) + "'s offset lies outside the glyf table");
            }
        }
        // A second loop, because a composite may name a glyph with a higher number, and Composites
        // needs that glyph's offsets to be filled in and checked.
        for (uint32_t g = 0; g < glyphs_; ++g) {
            if (!Glyph(g)) {
                return false;
            }
        }
        return true;
    }

    // Works out how many bytes the outline needs and compares that with the length loca gives it.
    // `at` is the next unread byte, counted from the glyph's start. A negative contour count marks
    // a composite.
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
        int16_t contours = ReadI16(p);
        uint64_t at = 10;
        if (contours >= 0) {
            // End points, instructions, then one flag and one x and y per point.
            if (at + 2 * uint64_t(contours) + 2 > length) {
                return Fail(where + "'s contours run past its data");
            }
            // Contours end in order: the rasteriser finds the next contour's start by them.
            for (int16_t c = 1; c < contours; ++c) {
                if (ReadU16(p + at + 2 * c) <= ReadU16(p + at + 2 * (c - 1))) {
                    return Fail(where + "'s contours end out of order");
                }
            }
            // Points are numbered across the whole glyph, so the last end point plus one is their
            // count. End points 3 and 7 give 8 points, with the last contour starting at 4.
            uint64_t points =
                contours == 0 ? 0 : uint64_t{ReadU16(p + at + 2 * (contours - 1))} + 1;
            uint64_t lastStart =
                contours < 2 ? 0 : uint64_t{ReadU16(p + at + 2 * (contours - 2))} + 1;
            at += 2 * uint64_t(contours);
            // Skips the instructions and the 2 bytes that give their length. `at` may now lie past
            // the data; the flag loop, or the coordinate test when there are no points, catches
            // that.
            at += 2 + uint64_t{ReadU16(p + at)};
            uint64_t coordinates = 0;
            unsigned char flag = 0;
            for (uint64_t n = 0; n < points;) {
                if (at >= length) {
                    return Fail(where + "'s point flags run past its data");
                }
                flag = p[at++];
                uint64_t repeat = 1;
                if (flag & 8) {
                    if (at >= length) {
                        return Fail(where + "'s point flags run past its data");
                    }
                    repeat += p[at++];
                }
                // For x, flag value 2 means one byte, else 16 means none (same as the point
                // before), else two bytes; 4 and 32 do the same for y. Flag 0x1A with a repeat
                // byte of 3 takes 1 + 2 = 3 bytes a point for 4 points, 12 in all.
                uint64_t bytes = ((flag & 2)    ? 1
                                  : (flag & 16) ? 0
                                                : 2) +
                                 ((flag & 4)    ? 1
                                  : (flag & 32) ? 0
                                                : 2);
                coordinates += bytes * repeat;
                // A repeat may carry `n` past `points`; `flag` still holds the last point's flag,
                // which the test for a one-point contour needs.
                n += repeat;
            }
            if (at + coordinates > length) {
                return Fail(where + "'s coordinates run past its data");
            }
            // A contour starting off the curve is started from its second point, which the last
            // contour does not have when it is one point.
            if (points > 0 && lastStart == points - 1 && (flag & 1) == 0) {
                return Fail(where + " ends with a contour of one point off the curve");
            }
            return true;
        }
        // A composite: parts that each name another glyph, with a flag saying whether more follow.
        for (bool more = true; more;) {
            if (at + 4 > length) {
                return Fail(where + "'s parts run past its data");
            }
            uint16_t flags = ReadU16(p + at);
            uint16_t part = ReadU16(p + at + 2);
            if (part >= glyphs_ || part == g) {
                return Fail(where + " is built of glyph " + std::to_string(part) +
                            ", which it can't be");
            }
            // Parts placed by matching points instead of by an offset: the rasteriser asserts.
            if ((flags & 2) == 0) {
                return Fail(where + " places a part by matching points, which the rasteriser " +
                            "cannot do");
            }
            // Steps over the flags, the glyph number, the offset (two 16-bit or two 8-bit values)
            // and, on the next line, a scale if there is one. Flags 0x23 mean 16-bit offsets, no
            // scale and another part to follow, so `at` moves from 10 to 18.
            at += 4 + ((flags & 1) ? 4 : 2);
            at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            more = (flags & 0x20) != 0;
        }
        // The loop proves only the first 4 bytes of a part, so the last part's offset and scale
        // are tested here.
        if (at > length) {
            return Fail(where + "'s parts run past its data");
        }
        return Composites(g, 0);
    }

    // Parts of parts must end: a cycle would make drawing the glyph recurse forever.
    bool Composites(uint32_t g, int depth) {
        // The glyph itself is depth 0, so eight levels of parts below it are accepted. A cycle
        // reaches depth 9 and fails there.
        if (depth > 8) {
            return Fail("glyph " + std::to_string(g) + " is built of parts nested too deep");
        }
        uint64_t length = offsets_[g + 1] - offsets_[g];
        const unsigned char* p = At(kGlyf, offsets_[g]);
        if (length < 10 || ReadI16(p) >= 0) {
            return true;
        }
        uint64_t at = 10;
        // This glyph may have a higher number than the one being checked and so not have been
        // through Glyph yet, which is why the bounds are tested again.
        for (bool more = true; more && at + 4 <= length;) {
            uint16_t flags = ReadU16(p + at);
            uint16_t part = ReadU16(p + at + 2);
            // A part number out of range is skipped here, as Glyph refuses it on reaching the
            // glyph that names it.
            if (part < glyphs_ && !Composites(part, depth + 1)) {
                return false;
            }
            at += 4 + ((flags & 1) ? 4 : 2);
            at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            more = (flags & 0x20) != 0;
        }
        return true;
    }

    // Tests each map in the list, Unicode or not, then the format of the one the rasteriser will
    // use. A font with no Unicode map passes.
    bool CharacterMap() {
        const FontTable& cmap = tables_[kCmap];
        if (!Fits(cmap, 0, 4)) {
            return Fail("the cmap table is cut short");
        }
        uint16_t count = ReadU16(At(kCmap, 2));
        if (!Fits(cmap, 4, uint64_t{count} * 8)) {
            return Fail("the cmap table's encodings run past its end");
        }
        // The rasteriser reads the last Unicode map listed, whatever its format.
        uint64_t read = 0;
        bool found = false;
        for (uint16_t i = 0; i < count; ++i) {
            const unsigned char* record = At(kCmap, 4 + 8 * uint64_t{i});
            uint64_t offset = ReadU32(record + 4);
            if (!Subtable(offset)) {
                return false;
            }
            uint16_t platform = ReadU16(record);
            uint16_t encoding = ReadU16(record + 2);
            // Platform 0 is Unicode; platform 3 is Windows, where encoding 1 covers the Basic
            // Multilingual Plane and 10 all of Unicode.
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
                read = offset;
                found = true;
            }
        }
        if (found) {
            uint16_t format = ReadU16(At(kCmap, read));
            if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13) {
                return Fail("the Unicode character map has format " + std::to_string(format) +
                            ", which the rasteriser cannot read");
            }
        }
        return true;
    }

    bool Subtable(uint64_t offset) {
        const FontTable& cmap = tables_[kCmap];
        const std::string cut = "a character map in the cmap table is cut short";
        if (!Fits(cmap, offset, 2)) {
            return Fail(cut);
        }
        const unsigned char* p = At(kCmap, offset);
        uint64_t room = cmap.length - offset;
        switch (ReadU16(p)) {
            case 0:
                // Looked up as far as the length the map gives itself.
                return (room >= 262 && room >= ReadU16(p + 2)) || Fail(cut);
            case 6:
                return (room >= 10 && room >= 10 + 2 * uint64_t{ReadU16(p + 8)}) || Fail(cut);
            case 12:
            case 13:
                // The count is widened before multiplying: 357913942 groups times 12 would come to
                // 8 in 32 bits.
                return (room >= 16 && room >= 16 + 12 * uint64_t{ReadU32(p + 12)}) || Fail(cut);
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
        uint64_t segments = ReadU16(p + 6) / 2;
        // Works out what the header's search fields should be: `searchRange` is twice the largest
        // power of two not above the segment count, `selector` that power's exponent. For 5
        // segments they are 8 and 2, leaving 10 - 8 = 2 for the third field.
        uint64_t searchRange = 2;
        uint64_t selector = 0;
        while (searchRange * 2 <= segments * 2) {
            searchRange *= 2;
            ++selector;
        }
        // The room covers the 14-byte header, four arrays of 2 bytes a segment and 2 spare bytes
        // after the end codes: 56 bytes for 5 segments.
        if (segments == 0 || ReadU16(p + 8) != searchRange || ReadU16(p + 10) != selector ||
            ReadU16(p + 12) != segments * 2 - searchRange || room < 16 + 8 * segments) {
            return Fail("a segment map in the cmap table does not match its size");
        }
        const uint64_t ends = 14;
        const uint64_t starts = 16 + 2 * segments;
        const uint64_t rangeOffsets = 16 + 6 * segments;
        for (uint64_t s = 0; s < segments; ++s) {
            uint16_t end = ReadU16(p + ends + 2 * s);
            uint16_t start = ReadU16(p + starts + 2 * s);
            uint16_t range = ReadU16(p + rangeOffsets + 2 * s);
            // With a range offset of 0 the glyph is computed from the character without reading
            // the glyph array, and a reversed segment holds no characters.
            if (range == 0 || end < start) {
                continue;
            }
            // Glyph ids at 2 bytes a character, counted from the range offset's own place.
            uint64_t last = rangeOffsets + 2 * s + range + 2 * uint64_t(end - start);
            // With 5 segments, segment 1 has its range offset at 48. A range of 8 and 4 characters
            // put the last glyph number at 48 + 8 + 6 = 62, so `room` must be at least 64.
            if (last + 2 > room) {
                return Fail("a segment of the cmap table points past its end");
            }
        }
        return true;
    }

    // Kerning is optional, so a missing table or one with no subtables passes. Only the first
    // subtable is measured: 18 bytes of headers, then 6 bytes a pair, so 100 pairs need 618 bytes.
    bool Kerning() {
        const FontTable& kern = tables_[kKern];
        if (!kern.present) {
            return true;
        }
        if (!Fits(kern, 0, 4)) {
            return Fail("the kern table is cut short");
        }
        if (ReadU16(At(kKern, 2)) == 0) {
            return true;
        }
        if (!Fits(kern, 0, 18)) {
            return Fail("the kern table is cut short");
        }
        uint64_t pairs = ReadU16(At(kKern, 10));
        return Fits(kern, 18, pairs * 6) || Fail("the kern table's pairs run past its end");
    }

    // Kerning by glyph positioning: the rasteriser follows the lookup list to the pair
    // adjustments and reads their coverage, pair sets and class tables without checking them.
    bool Positioning() {
        const FontTable& gpos = tables_[kGpos];
        if (!gpos.present) {
            return true;
        }
        if (!Fits(gpos, 0, 4)) {
            return Fail("the GPOS table is cut short");
        }
        if (ReadU16(At(kGpos, 0)) != 1 || ReadU16(At(kGpos, 2)) != 0) {
            return true;  // only version 1.0 is read
        }
        if (!Fits(gpos, 0, 10)) {
            return Fail("the GPOS table is cut short");
        }
        uint64_t list = ReadU16(At(kGpos, 8));
        if (!Fits(gpos, list, 2) || !Fits(gpos, list + 2, 2 * uint64_t{ReadU16(At(kGpos, list))})) {
            return Fail("the GPOS table's lookup list runs past its end");
        }
        for (uint16_t i = 0, n = ReadU16(At(kGpos, list)); i < n; ++i) {
            // Offsets count from the structure that holds them: a lookup from the list, a subtable
            // from its lookup, and coverage, pair sets and classes from the subtable.
            uint64_t lookup = list + ReadU16(At(kGpos, list + 2 + 2 * uint64_t{i}));
            if (!Fits(gpos, lookup, 6)) {
                return Fail("a lookup of the GPOS table runs past its end");
            }
            uint16_t subtables = ReadU16(At(kGpos, lookup + 4));
            if (ReadU16(At(kGpos, lookup)) != 2) {
                continue;  // only pair adjustments are read
            }
            if (!Fits(gpos, lookup + 6, 2 * uint64_t{subtables})) {
                return Fail("a lookup of the GPOS table runs past its end");
            }
            for (uint16_t s = 0; s < subtables; ++s) {
                if (!PairAdjustment(lookup + ReadU16(At(kGpos, lookup + 6 + 2 * uint64_t{s})))) {
                    return false;
                }
            }
        }
        return true;
    }

    // Tests the pair subtable `sub` bytes into GPOS. Coverage comes first, since format 1 needs
    // `covered`; unknown formats and other value layouts pass once their coverage fits.
    bool PairAdjustment(uint64_t sub) {
        const FontTable& gpos = tables_[kGpos];
        const std::string cut = "a pair adjustment in the GPOS table runs past its end";
        uint64_t covered = 0;
        if (!Fits(gpos, sub, 4) || !Coverage(sub + ReadU16(At(kGpos, sub + 2)), covered)) {
            return Fail(cut);
        }
        uint16_t format = ReadU16(At(kGpos, sub));
        if (format != 1 && format != 2) {
            return true;
        }
        if (!Fits(gpos, sub, 8)) {
            return Fail(cut);
        }
        if (ReadU16(At(kGpos, sub + 4)) != 4 || ReadU16(At(kGpos, sub + 6)) != 0) {
            return true;  // value formats other than a plain x advance are not read
        }
        if (format == 1) {
            // The covered glyph's pair set is looked up, and its size read, before its number
            // is compared with the count of pair sets.
            if (!Fits(gpos, sub, 10)) {
                return Fail(cut);
            }
            uint64_t sets = ReadU16(At(kGpos, sub + 8));
            // If coverage can give index 4 but there are 3 sets, `covered` is 5: five offsets and
            // the sizes they lead to must be readable, while pair records are required only for
            // the first 3 sets.
            uint64_t read = sets > covered ? sets : covered;
            if (!Fits(gpos, sub + 10, 2 * read)) {
                return Fail(cut);
            }
            for (uint64_t c = 0; c < read; ++c) {
                uint64_t set = sub + ReadU16(At(kGpos, sub + 10 + 2 * c));
                if (!Fits(gpos, set, 2) ||
                    (c < sets && !Fits(gpos, set + 2, 4 * uint64_t{ReadU16(At(kGpos, set))}))) {
                    return Fail(cut);
                }
            }
            return true;
        }
        if (!Fits(gpos, sub, 16) || !ClassDefinition(sub + ReadU16(At(kGpos, sub + 8))) ||
            !ClassDefinition(sub + ReadU16(At(kGpos, sub + 10)))) {
            return Fail(cut);
        }
        uint64_t classes1 = ReadU16(At(kGpos, sub + 12));
        uint64_t classes2 = ReadU16(At(kGpos, sub + 14));
        // A grid with one 2-byte advance for each pair of classes: 10 by 12 classes take 240 bytes
        // after the 16-byte header.
        return Fits(gpos, sub + 16, 2 * classes1 * classes2) || Fail(cut);
    }

    // A coverage table fits, and `covered` is one more than the largest index it can give.
    bool Coverage(uint64_t at, uint64_t& covered) {
        const FontTable& gpos = tables_[kGpos];
        if (!Fits(gpos, at, 2)) {
            return false;
        }
        uint16_t format = ReadU16(At(kGpos, at));
        if (format != 1 && format != 2) {
            return true;
        }
        if (!Fits(gpos, at, 4)) {
            return false;
        }
        uint64_t count = ReadU16(At(kGpos, at + 2));
        if (format == 1) {
            covered = count;
            return Fits(gpos, at + 4, 2 * count);
        }
        if (!Fits(gpos, at + 4, 6 * count)) {
            return false;
        }
        for (uint64_t r = 0; r < count; ++r) {
            const unsigned char* range = At(kGpos, at + 4 + 6 * r);
            uint16_t first = ReadU16(range);
            uint16_t last = ReadU16(range + 2);
            if (first <= last) {
                // Ranges may come in any order, so the largest result is kept. Glyphs 10 to 14
                // starting at index 20 reach index 24, giving 20 + 14 - 10 + 1 = 25.
                covered =
                    std::max<uint64_t>(covered, uint64_t{ReadU16(range + 4)} + last - first + 1);
            }
        }
        return true;
    }

    // Format 1 gives a 2-byte class to each glyph of one run, format 2 takes 6 bytes a range.
    // Failure is a plain false, and PairAdjustment supplies the message.
    bool ClassDefinition(uint64_t at) {
        const FontTable& gpos = tables_[kGpos];
        if (!Fits(gpos, at, 2)) {
            return false;
        }
        uint16_t format = ReadU16(At(kGpos, at));
        if (format == 1) {
            return Fits(gpos, at, 6) &&
                   Fits(gpos, at + 6, 2 * uint64_t{ReadU16(At(kGpos, at + 4))});
        }
        if (format == 2) {
            return Fits(gpos, at, 4) &&
                   Fits(gpos, at + 4, 6 * uint64_t{ReadU16(At(kGpos, at + 2))});
        }
        return true;
    }

    const unsigned char* data_;
    size_t size_;
    CffOutlines& cff_;
    std::string* problem_ = nullptr;
    FontTable tables_[kTableCount];
    uint32_t glyphs_ = 0;
    // Start of each glyph's data within glyf, plus one closing entry; left empty for a font with
    // CFF outlines.
    std::vector<uint64_t> offsets_;
};

}  // namespace

bool CheckFontFile(const unsigned char* data, size_t size, int faceIndex, std::string& problem,
                   CffOutlines* cff) {
    // Used when the caller passes no `cff`, so a CFF table is checked either way.
    CffOutlines outlines;
    return FontFileChecker(data, size, cff != nullptr ? *cff : outlines).Check(faceIndex, problem);
}

}  // namespace engine
