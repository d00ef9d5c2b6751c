/*
 * Checks a font's CFF table ahead of a rasteriser and reports the first fault found as a line of
 * text. Read walks the header, indexes and dictionaries and keeps byte ranges into the table, not
 * copies, so the table must outlive the object's use. CheckGlyph then runs one glyph's outline
 * program from those ranges, moving a pen but drawing nothing. It relies on what Read established,
 * above all that there is a charstring for each glyph and that the selector names existing font
 * dictionaries, so Read must have returned true first.
 */
#include "engine/text/CffOutlines.h"

#include <cmath>

namespace engine {

namespace {

// Dictionary keys the rasteriser looks up (two-byte operators carry 0x100).
constexpr int kCharStringsKey = 17;
constexpr int kPrivateKey = 18;
constexpr int kSubrsKey = 19;
constexpr int kCharStringTypeKey = 0x100 | 6;
constexpr int kFdArrayKey = 0x100 | 36;
constexpr int kFdSelectKey = 0x100 | 37;

// Charstring operators that decide where the program goes or what it reads.
enum CffOperator : uint8_t {
    kHStem = 0x01,
    kVStem = 0x03,
    kVMoveTo = 0x04,
    kRLineTo = 0x05,
    kHLineTo = 0x06,
    kVLineTo = 0x07,
    kRRCurveTo = 0x08,
    kCallSubr = 0x0A,
    kReturn = 0x0B,
    kEscape = 0x0C,
    kEndChar = 0x0E,
    kHStemHm = 0x12,
    kHintMask = 0x13,
    kCntrMask = 0x14,
    kRMoveTo = 0x15,
    kHMoveTo = 0x16,
    kVStemHm = 0x17,
    kRCurveLine = 0x18,
    kRLineCurve = 0x19,
    kVVCurveTo = 0x1A,
    kHHCurveTo = 0x1B,
    // Like kFixed, this introduces a number in the bytes after it rather than an operation.
    kShortInt = 0x1C,
    kCallGSubr = 0x1D,
    kVHCurveTo = 0x1E,
    kHVCurveTo = 0x1F,
    kFixed = 0xFF,
};
// The byte after kEscape. CheckGlyph handles these four flex curves and stops at any other escaped
// operator.
enum CffEscapedOperator : uint8_t { kHFlex = 0x22, kFlex = 0x23, kHFlex1 = 0x24, kFlex1 = 0x25 };

// The pen of an outline program, moved with the rasteriser's float arithmetic; every point it
// would hand on as a vertex must lie in the coordinate range.
struct CffPen {
    float x = 0, y = 0, firstX = 0, firstY = 0;
    bool inRange = true;

    // inRange latches: once a point has fallen outside, later points can't set it back. A NaN
    // fails the comparison and counts as outside.
    void Point(float px, float py) {
        inRange = inRange && std::fabs(px) <= CffOutlines::kMaxCoordinate &&
                  std::fabs(py) <= CffOutlines::kMaxCoordinate;
    }
    void Move(float dx, float dy) {
        firstX = x = x + dx;
        firstY = y = y + dy;
        Point(x, y);
    }
    void Line(float dx, float dy) {
        x += dx;
        y += dy;
        Point(x, y);
    }
    // Each pair is relative to the point before it, not to the curve's start: from (0, 0), the
    // deltas (10, 0), (5, 5), (0, 10) give control points (10, 0) and (15, 5) and the end (15,
    // 15). Control points are range-checked as well as the end.
    void Curve(float dx1, float dy1, float dx2, float dy2, float dx3, float dy3) {
        float cx1 = x + dx1;
        float cy1 = y + dy1;
        float cx2 = cx1 + dx2;
        float cy2 = cy1 + dy2;
        x = cx2 + dx3;
        y = cy2 + dy3;
        Point(cx1, cy1);
        Point(cx2, cy2);
        Point(x, y);
    }
};

}  // namespace

// Most significant byte first: the bytes 1 and 2 give 258. Four bytes fill the result, so `count`
// must not exceed 4.
uint32_t CffOutlines::Bytes::Get(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | Get8();
    }
    return value;
}

CffOutlines::Bytes CffOutlines::Bytes::Range(int64_t offset, int64_t length) const {
    Bytes range;
    // The length is compared with what remains after the offset, so no sum of two large numbers
    // can overflow. A range that doesn't fit comes back empty rather than shortened.
    if (offset < 0 || length < 0 || offset > size || length > size - offset) {
        return range;
    }
    range.data = data + offset;
    range.size = length;
    return range;
}

// Returns false so that a check can store its message and leave in one statement. The text goes
// into the string given to Read.
bool CffOutlines::Fail(const std::string& what) {
    *problem_ = what;
    return false;
}

// Checks a whole index, meaning a count, an offset size, count + 1 offsets and the data, and hands
// it back as one range from `at` to its last byte. `end`, if given, receives the position just
// after it. On failure neither output is written.
bool CffOutlines::Index(int64_t at, const char* what, Bytes& index, int64_t* end) {
    const std::string name = std::string("the CFF table's ") + what;
    if (at < 0 || at + 2 > table_.size) {
        return Fail(name + " lies outside the table");
    }
    Bytes b = table_;
    b.cursor = at;
    int64_t count = b.Get(2);
    // An empty index is its two count bytes alone, with no offset size or offsets after them.
    int64_t stop = at + 2;
    if (count > 0) {
        int offsetSize = b.Get8();
        if (offsetSize < 1 || offsetSize > 4) {
            return Fail(name + " has offsets of " + std::to_string(offsetSize) + " bytes");
        }
        // The data follows the count (2 bytes), the offset size (1 byte) and the offsets. An index
        // at 4 with two elements and one-byte offsets has its data at 4 + 3 + 3 = 10.
        int64_t data = at + 3 + (count + 1) * offsetSize;
        if (data > table_.size) {
            return Fail(name + " runs past the end of the table");
        }
        // Offsets count from 1 and never go back, so every element lies inside the last one.
        uint32_t previous = 1;
        for (int64_t i = 0; i <= count; ++i) {
            uint32_t offset = b.Get(offsetSize);
            if (offset < previous || (i == 0 && offset != 1)) {
                return Fail(name + "'s offsets are out of order");
            }
            previous = offset;
        }
        // The last offset is one past the final element, counted from 1. With data at 10 and
        // offsets 1, 4, 9 the index stops at 18, and its elements are 3 and 5 bytes long.
        stop = data + previous - 1;
        if (stop > table_.size) {
            return Fail(name + " runs past the end of the table");
        }
    }
    index = table_.Range(at, stop - at);
    if (end != nullptr) {
        *end = stop;
    }
    return true;
}

// Expects an index that Index has accepted, as the offsets aren't checked for order again. A
// number outside the index gives an empty range, which Subroutine's caller takes as a missing
// program.
CffOutlines::Bytes CffOutlines::Element(const Bytes& index, int64_t i) {
    Bytes b = index;
    b.cursor = 0;
    int64_t count = b.Get(2);
    int offsetSize = b.Get8();
    if (i < 0 || i >= count) {
        return Bytes{};
    }
    b.cursor = 3 + i * offsetSize;
    int64_t start = b.Get(offsetSize);
    int64_t stop = b.Get(offsetSize);
    // Offsets count from 1, hence 2 rather than 3 for the bytes ahead of them. With two elements,
    // one-byte offsets and a start of 1, the first element begins at 2 + 3 + 1 = 6, right after
    // the offsets.
    return index.Range(2 + (count + 1) * offsetSize + start, stop - start);
}

uint32_t CffOutlines::Count(const Bytes& index) {
    Bytes b = index;
    b.cursor = 0;
    return b.Get(2);
}

// A dictionary is operands then an operator, over and over. The rasteriser asserts on the
// reserved operand bytes, so none may appear.
bool CffOutlines::Dictionary(Bytes dict, const char* what) {
    dict.cursor = 0;
    while (dict.cursor < dict.size) {
        int b0 = dict.Get8();
        if (b0 == 31 || b0 == 255) {
            return Fail(std::string("the CFF table's ") + what + " holds a reserved byte " +
                        std::to_string(b0));
        }
        // Each operand is skipped by its full length, so that its data bytes aren't mistaken for
        // reserved ones: 28, 0, 255 is a single number and passes.
        if (b0 == 30) {
            // A real number, in nibbles, up to one of 0xF.
            while (dict.cursor < dict.size) {
                int v = dict.Get8();
                if ((v & 0xF) == 0xF || (v >> 4) == 0xF) {
                    break;
                }
            }
        } else if (b0 == 28) {
            dict.Get(2);
        } else if (b0 == 29) {
            dict.Get(4);
        } else if (b0 >= 247 && b0 <= 254) {
            dict.Get8();
        } else if (b0 == 12) {
            dict.Get8();
        }
    }
    return true;
}

// Finds the first entry with this key and writes up to `count` of its operands to `out`, starting
// from the first. A missing key is no error: the result is true and `out` keeps the caller's
// defaults. Run Dictionary on the same bytes first, since reserved bytes aren't looked for here.
bool CffOutlines::Integers(Bytes dict, int key, int count, uint32_t* out, const char* what) {
    dict.cursor = 0;
    while (dict.cursor < dict.size) {
        int64_t start = dict.cursor;
        bool real = false;
        int operands = 0;
        while (dict.cursor < dict.size && dict.data[dict.cursor] >= 28) {
            int b0 = dict.Get8();
            // Only the operands that will be read have to be integers; a real number after them
            // does no harm.
            real = real || (b0 == 30 && operands < count);
            ++operands;
            if (b0 == 30) {
                while (dict.cursor < dict.size) {
                    int v = dict.Get8();
                    if ((v & 0xF) == 0xF || (v >> 4) == 0xF) {
                        break;
                    }
                }
            } else {
                // Bytes that follow the first one of an integer: two after 28, four after 29, one
                // from 247 up, and none for the one-byte numbers.
                dict.Get(b0 == 28 ? 2 : b0 == 29 ? 4 : b0 >= 247 ? 1 : 0);
            }
        }
        int64_t end = dict.cursor;
        int op = dict.Get8();
        if (op == 12) {
            // Matches the form of the key constants: 12 followed by 36 becomes 0x124, which is
            // kFdArrayKey.
            op = dict.Get8() | 0x100;
        }
        if (op != key) {
            continue;
        }
        if (real) {
            return Fail(std::string("the CFF table's ") + what + " gives a real number where " +
                        "an integer is read");
        }
        Bytes operandBytes = dict.Range(start, end - start);
        for (int i = 0; i < count && operandBytes.cursor < operandBytes.size; ++i) {
            int b0 = operandBytes.Get8();
            if (b0 >= 32 && b0 <= 246) {
                // One byte holds -107 to 107, with 139 as zero. A negative value wraps to a huge
                // unsigned one, which the callers' range checks then see as a position far outside
                // the table.
                out[i] = static_cast<uint32_t>(b0 - 139);
            } else if (b0 >= 247 && b0 <= 250) {
                // Continues where one byte ends: 247, 0 is 108 and 250, 255 is 768 + 255 + 108 =
                // 1131. The next branch mirrors this from -108 to -1131.
                out[i] = static_cast<uint32_t>((b0 - 247) * 256 + operandBytes.Get8() + 108);
            } else if (b0 >= 251 && b0 <= 254) {
                out[i] = static_cast<uint32_t>(-(b0 - 251) * 256 - operandBytes.Get8() - 108);
            } else {
                out[i] = operandBytes.Get(b0 == 28 ? 2 : 4);
            }
        }
        return true;
    }
    return true;
}

bool CffOutlines::PrivateSubroutines(const Bytes& fontDict, const char* what, Bytes& subrs) {
    // Cleared first, so a dictionary without local subroutines succeeds with an empty index, and a
    // later call into it finds no program.
    subrs = Bytes{};
    uint32_t location[2] = {0, 0};  // size, offset
    if (!Integers(fontDict, kPrivateKey, 2, location, what)) {
        return false;
    }
    if (location[0] == 0 || location[1] == 0) {
        return true;
    }
    // The offset is tested first, so the subtraction can't go below zero. In a table of 1000
    // bytes, a dictionary of 120 at offset 900 fails, as only 100 remain.
    if (location[1] > table_.size || location[0] > table_.size - location[1]) {
        return Fail(std::string("the private dictionary of the CFF table's ") + what +
                    " lies outside the table");
    }
    Bytes privateDict = table_.Range(location[1], location[0]);
    uint32_t subrsOffset = 0;
    if (!Dictionary(privateDict, "private dictionary") ||
        !Integers(privateDict, kSubrsKey, 1, &subrsOffset, "private dictionary")) {
        return false;
    }
    if (subrsOffset == 0) {
        return true;
    }
    // The rasteriser adds the two as unsigned 32-bit numbers.
    uint32_t at = location[1] + subrsOffset;
    return Index(at, "local subroutine index", subrs);
}

// Validates the table from the outside in: header, the four leading indexes, the top dictionary,
// the charstrings and, for a CID-keyed font, each font dictionary and the selector. It stops at
// the first fault, which may leave the object partly filled.
bool CffOutlines::Read(const unsigned char* table, uint64_t length, uint32_t glyphCount,
                       std::string& problem) {
    problem_ = &problem;
    *this = CffOutlines{};
    // The reset just above clears this pointer along with the rest, and Fail writes through it.
    problem_ = &problem;
    table_.data = table;
    table_.size = static_cast<int64_t>(length);
    glyphCount_ = glyphCount;
    if (table_.size < 4) {
        return Fail("the CFF table is cut short");
    }
    int headerSize = table[2];
    if (table[0] != 1 || headerSize < 4) {
        return Fail("the CFF table's header is not that of version 1");
    }
    // The first index starts where the header says it ends, so a header longer than 4 bytes is
    // stepped over.
    int64_t at = headerSize;
    Bytes names, topDicts, strings;
    // These four lie back to back with no offsets to them, so their order is fixed: each call
    // leaves `at` at the start of the next.
    if (!Index(at, "name index", names, &at) || !Index(at, "top dictionary index", topDicts, &at) ||
        !Index(at, "string index", strings, &at) ||
        !Index(at, "global subroutine index", globalSubrs_, &at)) {
        return false;
    }
    if (Count(topDicts) == 0) {
        return Fail("the CFF table has no top dictionary");
    }
    Bytes top = Element(topDicts, 0);
    // These values hold when the dictionary lacks the key: charstrings are of type 2 unless it
    // says otherwise, and an offset of 0 stands for absent.
    uint32_t charStrings = 0, type = 2, fdArray = 0, fdSelect = 0;
    const char* const kTop = "top dictionary";
    if (!Dictionary(top, kTop) || !Integers(top, kCharStringsKey, 1, &charStrings, kTop) ||
        !Integers(top, kCharStringTypeKey, 1, &type, kTop) ||
        !Integers(top, kFdArrayKey, 1, &fdArray, kTop) ||
        !Integers(top, kFdSelectKey, 1, &fdSelect, kTop) ||
        !PrivateSubroutines(top, kTop, localSubrs_)) {
        return false;
    }
    if (type != 2) {
        return Fail("the CFF table's outlines are of charstring type " + std::to_string(type) +
                    ", not 2");
    }
    if (charStrings == 0) {
        return Fail("the CFF table has no charstrings");
    }
    if (!Index(charStrings, "charstring index", charStrings_)) {
        return false;
    }
    // Spare charstrings are accepted; too few would leave a glyph without an outline program.
    if (Count(charStrings_) < glyphCount_) {
        return Fail("the CFF table has " + std::to_string(Count(charStrings_)) +
                    " charstrings for " + std::to_string(glyphCount_) + " glyphs");
    }
    if (fdArray == 0) {
        return true;
    }
    // CID-keyed: each glyph takes its local subroutines from the font dictionary it selects.
    cid_ = true;
    Bytes fontDicts;
    if (fdSelect == 0) {
        return Fail("the CFF table has font dictionaries but no selector for them");
    }
    if (!Index(fdArray, "font dictionary index", fontDicts)) {
        return false;
    }
    for (uint32_t i = 0; i < Count(fontDicts); ++i) {
        Bytes dict = Element(fontDicts, i);
        // An entry is added even for a dictionary without subroutines, so that positions here
        // equal the numbers used by the selector.
        fontDictSubrs_.emplace_back();
        if (!Dictionary(dict, "font dictionary") ||
            !PrivateSubroutines(dict, "font dictionary", fontDictSubrs_.back())) {
            return false;
        }
    }
    if (fdSelect >= table_.size) {
        return Fail("the CFF table's font dictionary selector lies outside the table");
    }
    // The selector's length isn't known until its format is read, so the range runs to the end of
    // the table and Selector checks what it needs.
    selector_ = table_.Range(fdSelect, table_.size - fdSelect);
    return Selector();
}

// The selector must give every glyph a font dictionary there is: the rasteriser takes the one
// it finds without looking.
bool CffOutlines::Selector() {
    Bytes b = selector_;
    int format = b.Get8();
    const uint32_t dicts = static_cast<uint32_t>(fontDictSubrs_.size());
    const std::string bad = "the CFF table's font dictionary selector ";
    if (format == 0) {
        // Format 0 is the format byte and then one dictionary number per glyph.
        if (b.size < 1 + int64_t{glyphCount_}) {
            return Fail(bad + "runs past the end of the table");
        }
        for (uint32_t g = 0; g < glyphCount_; ++g) {
            if (b.Get8() >= dicts) {
                return Fail(bad + "names a font dictionary there is not");
            }
        }
        return true;
    }
    if (format != 3) {
        return Fail(bad + "has format " + std::to_string(format) + ", which the rasteriser " +
                    "cannot read");
    }
    int64_t ranges = b.Get(2);
    // The format (1 byte), the range count (2), three bytes per range and the closing glyph number
    // (2): two ranges need 11 bytes.
    if (b.size < 5 + 3 * ranges) {
        return Fail(bad + "runs past the end of the table");
    }
    // Ranges start at glyph 0, go up, and the last ends at or past the last glyph.
    uint32_t first = b.Get(2);
    if (ranges == 0 || first != 0) {
        return Fail(bad + "does not start at glyph 0");
    }
    for (int64_t r = 0; r < ranges; ++r) {
        uint32_t dict = b.Get8();
        // A range ends where the next one starts. With 0, dictionary 0, 50, dictionary 1, 120,
        // glyphs 0 to 49 use dictionary 0 and glyphs 50 to 119 use dictionary 1.
        uint32_t next = b.Get(2);
        if (dict >= dicts) {
            return Fail(bad + "names a font dictionary there is not");
        }
        if (next <= first) {
            return Fail(bad + "has its ranges out of order");
        }
        first = next;
    }
    return first >= glyphCount_ || Fail(bad + "leaves glyphs without a font dictionary");
}

// Looks the glyph up again on each call, by position in format 0 and by a linear search through
// the ranges in format 3. It works on a copy, so selector_ keeps its cursor at the start.
int CffOutlines::FontDictOf(uint32_t glyph) const {
    Bytes b = selector_;
    int format = b.Get8();
    if (format == 0) {
        b.cursor += glyph;
        return b.Get8();
    }
    int64_t ranges = b.Get(2);
    uint32_t start = b.Get(2);
    for (int64_t r = 0; r < ranges; ++r) {
        int dict = b.Get8();
        uint32_t end = b.Get(2);
        if (glyph >= start && glyph < end) {
            return dict;
        }
        start = end;
    }
    return 0;  // Selector() leaves no glyph out
}

// Programs store subroutine numbers less a bias that depends on the index's size, which keeps the
// operands short. Among 500 subroutines the bias is 107, so -107 calls the first and 392 the last,
// number 499.
CffOutlines::Bytes CffOutlines::Subroutine(const Bytes& index, int number) {
    int64_t count = Count(index);
    int64_t bias = count >= 33900 ? 32768 : count >= 1240 ? 1131 : 107;
    return Element(index, number + bias);
}

// Interprets the glyph's program with the rasteriser's stack, call and pen rules. It fails for a
// glyph past the end, a hint mask cut short, too many steps or a point out of range. A program
// that merely stops early still passes, provided its points up to there are in range.
bool CffOutlines::CheckGlyph(uint32_t glyph, std::string& problem) const {
    const std::string where = "glyph " + std::to_string(glyph) + "'s outline program";
    if (glyph >= glyphCount_) {
        problem = "glyph " + std::to_string(glyph) + " is past the font's " +
                  std::to_string(glyphCount_) + " glyphs";
        return false;
    }
    // Where the rasteriser would stop drawing early (too few operands, a missing subroutine, an
    // unknown operator), the check stops too: nothing past that point is read.
    Bytes b = Element(charStrings_, glyph);
    Bytes subrs = localSubrs_;
    bool haveSubrs = false;
    // Return positions, one for each level of subroutine call; the depth test at the call keeps
    // within these ten.
    Bytes calls[10];
    int depth = 0;
    float s[48];
    int sp = 0;
    int maskBits = 0;
    bool inHeader = true;
    CffPen pen;
    bool done = false;
    // Running off the end of a subroutine ends the whole check too, as only kReturn goes back to
    // the caller.
    for (int steps = 0; b.cursor < b.size && pen.inRange; ++steps) {
        // Size alone doesn't bound the work: subroutines that each call the next one several times
        // multiply the steps with every level.
        if (steps >= kMaxSteps) {
            problem = where + " runs longer than " + std::to_string(kMaxSteps) + " steps";
            return false;
        }
        int i = 0;
        bool clearStack = true;
        int b0 = b.Get8();
        switch (b0) {
            case kHintMask:
            case kCntrMask: {
                if (inHeader) {
                    // Operands still on the stack at the first mask are stem hints whose operator
                    // was left out, two per stem.
                    maskBits += sp / 2;
                }
                inHeader = false;
                // One bit per stem, rounded up to whole bytes: 8 stems take 1 byte and 9 take 2. A
                // wrong count would make mask bytes run as operators.
                int64_t bytes = (maskBits + 7) / 8;
                if (b.cursor + bytes > b.size) {
                    problem = where + "'s hint mask runs past its end";
                    return false;
                }
                b.cursor += bytes;
                break;
            }
            case kHStem:
            case kVStem:
            case kHStemHm:
            case kVStemHm:
                // Two operands make a stem. An extra leading one, the glyph's width, drops out in
                // the integer division: 5 operands are 2 stems.
                maskBits += sp / 2;
                break;
            case kRMoveTo:
            case kVMoveTo:
            case kHMoveTo: {
                inHeader = false;
                int needed = b0 == kRMoveTo ? 2 : 1;
                if (sp < needed) {
                    done = true;
                    break;
                }
                // Read from the top of the stack, so a width ahead of them is ignored: 50, 10, 20
                // moves by (10, 20).
                float dx = b0 == kRMoveTo ? s[sp - 2] : b0 == kHMoveTo ? s[sp - 1] : 0.0f;
                float dy = b0 == kRMoveTo ? s[sp - 1] : b0 == kVMoveTo ? s[sp - 1] : 0.0f;
                pen.Move(dx, dy);
                break;
            }
            case kRLineTo:
                if (sp < 2) {
                    done = true;
                    break;
                }
                for (; i + 1 < sp; i += 2) {
                    pen.Line(s[i], s[i + 1]);
                }
                break;
            case kHLineTo:
            case kVLineTo: {
                if (sp < 1) {
                    done = true;
                    break;
                }
                // The lines alternate between the axes, beginning with the one the operator names.
                for (bool horizontal = b0 == kHLineTo; i < sp; ++i, horizontal = !horizontal) {
                    horizontal ? pen.Line(s[i], 0) : pen.Line(0, s[i]);
                }
                break;
            }
            case kHVCurveTo:
            case kVHCurveTo: {
                if (sp < 4) {
                    done = true;
                    break;
                }
                for (bool horizontal = b0 == kHVCurveTo; i + 3 < sp;
                     i += 4, horizontal = !horizontal) {
                    // These curves start and end along an axis. Only the last may end off it, by a
                    // fifth operand: of nine, s[8] belongs to the second curve.
                    float last = sp - i == 5 ? s[i + 4] : 0.0f;
                    horizontal ? pen.Curve(s[i], 0, s[i + 1], s[i + 2], last, s[i + 3])
                               : pen.Curve(0, s[i], s[i + 1], s[i + 2], s[i + 3], last);
                }
                break;
            }
            case kRRCurveTo:
                if (sp < 6) {
                    done = true;
                    break;
                }
                for (; i + 5 < sp; i += 6) {
                    pen.Curve(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
                }
                break;
            case kRCurveLine:
                if (sp < 8) {
                    done = true;
                    break;
                }
                // The last two operands are held back for the line: 14 give two curves and a line
                // by s[12], s[13].
                for (; i + 5 < sp - 2; i += 6) {
                    pen.Curve(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
                }
                if (i + 1 >= sp) {
                    done = true;
                    break;
                }
                pen.Line(s[i], s[i + 1]);
                break;
            case kRLineCurve:
                if (sp < 8) {
                    done = true;
                    break;
                }
                // The last six operands are held back for the curve: 10 give two lines and a curve
                // from s[4] to s[9].
                for (; i + 1 < sp - 6; i += 2) {
                    pen.Line(s[i], s[i + 1]);
                }
                if (i + 5 >= sp) {
                    done = true;
                    break;
                }
                pen.Curve(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
                break;
            case kVVCurveTo:
            case kHHCurveTo: {
                if (sp < 4) {
                    done = true;
                    break;
                }
                float f = 0.0f;
                // An odd count puts the first curve's start off its axis by s[0]. The loop then
                // resets f to zero, so later curves start along the axis.
                if (sp & 1) {
                    f = s[i++];
                }
                for (; i + 3 < sp; i += 4, f = 0.0f) {
                    b0 == kHHCurveTo ? pen.Curve(s[i], f, s[i + 1], s[i + 2], s[i + 3], 0)
                                     : pen.Curve(f, s[i], s[i + 1], s[i + 2], 0, s[i + 3]);
                }
                break;
            }
            case kCallSubr:
            case kCallGSubr: {
                // The font dictionary is looked up at the first local call, so a glyph that makes
                // none skips the search.
                if (b0 == kCallSubr && !haveSubrs) {
                    if (cid_) {
                        subrs = fontDictSubrs_[static_cast<size_t>(FontDictOf(glyph))];
                    }
                    haveSubrs = true;
                }
                if (sp < 1) {
                    done = true;
                    break;
                }
                // Only the subroutine's number is popped; the operands below it stay for the
                // subroutine to use.
                int number = static_cast<int>(s[--sp]);
                if (depth >= 10) {
                    done = true;
                    break;
                }
                // The saved copy includes the cursor, already past the call, so kReturn resumes at
                // the next operator.
                calls[depth++] = b;
                b = Subroutine(b0 == kCallSubr ? subrs : globalSubrs_, number);
                if (b.size == 0) {
                    done = true;
                    break;
                }
                clearStack = false;
                break;
            }
            case kReturn:
                if (depth <= 0) {
                    done = true;
                    break;
                }
                b = calls[--depth];
                clearStack = false;
                break;
            case kEndChar:
                done = true;
                break;
            case kEscape: {
                int b1 = b.Get8();
                if (b1 == kHFlex) {
                    if (sp < 7) {
                        done = true;
                        break;
                    }
                    pen.Curve(s[0], 0, s[1], s[2], s[3], 0);
                    // The second curve takes back the rise of the first, s[2], so the pair ends at
                    // the height it started from.
                    pen.Curve(s[4], 0, s[5], -s[2], s[6], 0);
                } else if (b1 == kFlex) {
                    if (sp < 13) {
                        done = true;
                        break;
                    }
                    // The thirteenth operand, the flex depth, must be present but moves no point.
                    pen.Curve(s[0], s[1], s[2], s[3], s[4], s[5]);
                    pen.Curve(s[6], s[7], s[8], s[9], s[10], s[11]);
                } else if (b1 == kHFlex1) {
                    if (sp < 9) {
                        done = true;
                        break;
                    }
                    pen.Curve(s[0], s[1], s[2], s[3], s[4], 0);
                    // The last step undoes the other vertical ones, which brings the pen back to
                    // its starting height.
                    pen.Curve(s[5], 0, s[6], s[7], s[8], -(s[1] + s[3] + s[7]));
                } else if (b1 == kFlex1) {
                    if (sp < 11) {
                        done = true;
                        break;
                    }
                    float dx = s[0] + s[2] + s[4] + s[6] + s[8];
                    float dy = s[1] + s[3] + s[5] + s[7] + s[9];
                    float dx6 = s[10], dy6 = s[10];
                    // s[10] moves along the axis with the larger total, and the other axis returns
                    // to its start: totals of 100 and 4 give dx6 = s[10] and dy6 = -4.
                    if (std::fabs(dx) > std::fabs(dy)) {
                        dy6 = -dy;
                    } else {
                        dx6 = -dx;
                    }
                    pen.Curve(s[0], s[1], s[2], s[3], s[4], s[5]);
                    pen.Curve(s[6], s[7], s[8], s[9], dx6, dy6);
                } else {
                    done = true;
                    break;
                }
                break;
            }
            default: {
                if (b0 != kFixed && b0 != kShortInt && b0 < 32) {
                    done = true;
                    break;
                }
                float f = 0;
                if (b0 == kFixed) {
                    // Signed, with 16 fraction bits: 0x00018000 is 1.5. Without the cast to
                    // int32_t, 0xFFFF8000 would not come out as -0.5.
                    f = static_cast<float>(static_cast<int32_t>(b.Get(4))) / 0x10000;
                } else if (b0 == kShortInt) {
                    f = static_cast<int16_t>(b.Get(2));
                } else if (b0 <= 246) {
                    // From here the one-byte and two-byte numbers are coded as in Integers.
                    f = static_cast<float>(b0 - 139);
                } else if (b0 <= 250) {
                    f = static_cast<float>((b0 - 247) * 256 + b.Get8() + 108);
                } else {
                    f = static_cast<float>(-(b0 - 251) * 256 - b.Get8() - 108);
                }
                if (sp >= 48) {
                    done = true;
                    break;
                }
                s[sp++] = f;
                clearStack = false;
                break;
            }
        }
        if (done) {
            break;
        }
        // Drawing and hint operators use up the whole stack, whereas numbers, calls and returns
        // leave it for the operator to come.
        if (clearStack) {
            sp = 0;
        }
    }
    // Tested after the loop, so that a bad point made by the program's last operator is reported
    // as well.
    if (!pen.inRange) {
        problem =
            where + " reaches past " + std::to_string(static_cast<int>(kMaxCoordinate)) + " units";
        return false;
    }
    return true;
}

}  // namespace engine
