/*
 * Turns a UTF-8 string into positioned glyphs, and those into textured quads. Layout and Measure
 * both run BreakLines, which fills glyphs_ and lines_ with x measured from each line's start, and
 * then Place, which adds the box offset and the baselines. BuildQuads reads that result together
 * with fontSize_, so it yields nothing until one of the two has run, and after Measure it
 * describes the measured text in an empty box at the origin. WarmUp uses no layout state; it
 * shares the decoding and glyph choice so that it rasterises what a later layout will ask for.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Capacity.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the UTF-8 sequence at text[i] and moves i past it; a malformed byte reads as one
// replacement character.
char32_t NextCodepoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The leading one bits give the length: 0xE3 >> 4 is 0xE, so three bytes. A stray continuation
    // byte such as 0x81 matches no pattern and gets 0.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return kReplacement;
    }
    // The shift leaves just the lead's payload bits: for three bytes 0x7F >> 3 is 0x0F. So E3 81
    // 82 starts as 3, becomes 0xC1 and ends as 0x3042.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh
            // and a letter or newline there is not swallowed.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<size_t>(length);
    return cp;
}

bool IsSpace(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// The glyph a laid-out character is drawn with; a tab is drawn as a space.
int LaidOutGlyph(const Font& font, char32_t cp) {
    return font.GlyphIndex(cp == '\t' ? U' ' : cp);
}

// Chinese and Japanese run words together, so a line may break between any two of their
// characters. Korean separates words with spaces and breaks there, like Latin.
bool BreaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FFF) ||  // radicals
           (cp >= 0x3000 && cp <= 0x30FF) ||  // punctuation, kana
           (cp >= 0x3400 && cp <= 0x4DBF) ||  // extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) ||  // unified ideographs
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF);    // full-width forms
}

// Chinese, Japanese and Korean characters sit on a grid of whole ems. The pair adjustments a
// CJK face carries belong to optional features (proportional kana, vertical text), so these
// characters are never kerned.
bool SetOnEmGrid(char32_t cp) {
    // The Hangul ranges are added here and not in BreaksAnywhere, so Korean goes unkerned but
    // still wraps at its spaces.
    return BreaksAnywhere(cp) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
           (cp >= 0xAC00 && cp <= 0xD7AF);
}

// Closing marks, small kana and the prolonged-sound mark never start a line.
bool NeverStartsLine(char32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3009:
        case 0x300B:
        case 0x3011:
        case 0x30FC:
        case 0x3063:
        case 0x30C3:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7:
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0xFF1A:
        case 0xFF1B:
        case '!':
        case '?':
        case ')':
        case ',':
        case '.':
        case ':':
        case ';':
        case '%':
            return true;
        default:
            return false;
    }
}

// Opening marks never end a line.
bool NeverEndsLine(char32_t cp) {
    switch (cp) {
        case 0x300C:
        case 0x300E:
        case 0x3008:
        case 0x300A:
        case 0x3010:
        case 0xFF08:
        case '(':
            return true;
        default:
            return false;
    }
}

}  // namespace

void TextLayout::Layout(std::string_view text, Font& font, const TextStyle& style,
                        const Rect& box) {
    BreakLines(text, font, style.fontSize, style.wrap ? box.width : 0);
    Place(font, style, box);
}

Vector2 TextLayout::Measure(std::string_view text, Font& font, const TextStyle& style,
                            float maxWidth) {
    BreakLines(text, font, style.fontSize, style.wrap ? maxWidth : 0);
    Place(font, style, Rect{0, 0, 0, 0});
    return size_;
}

// Closes the glyphs from lineStart_ up to, not including, `end` as one line and starts the next at
// `end`. An empty range is still recorded, which is how blank lines get their height.
void TextLayout::FinishLine(int end, float width) {
    lines_.push_back({lineStart_, end - lineStart_, width, 0});
    lineStart_ = end;
}

// Greedy single pass: each glyph is placed at the pen, and the latest place where the line may be
// broken is remembered in breakAt. When a glyph passes the limit, the line ends at that place and
// the glyphs after it are shifted to the start of the next one.
void TextLayout::BreakLines(std::string_view text, Font& font, float fontSize, float maxWidth) {
    glyphs_.clear();
    lines_.clear();
    fontSize_ = fontSize;
    lineStart_ = 0;
    // Empty text has no lines at all, whereas a lone '\n' has two empty ones.
    if (text.empty()) {
        return;
    }
    ReserveGrowing(glyphs_, text.size());  // at least one byte a glyph
    // With an infinite limit the overflow test below cannot succeed, so only '\n' breaks lines.
    const float limit = maxWidth > 0 ? maxWidth : std::numeric_limits<float>::infinity();
    float pen = 0;
    float inkEnd = 0;  // end of the last glyph that is not a space
    int previous = -1;
    char32_t previousCp = 0;
    int breakAt = -1;  // first glyph of the next line if this one is broken at the last chance
    float widthAtBreak = 0;

    for (size_t i = 0; i < text.size();) {
        char32_t cp = NextCodepoint(text, i);
        if (cp == '\r') {
            continue;
        }
        if (cp == '\n') {
            FinishLine(static_cast<int>(glyphs_.size()), inkEnd);
            pen = inkEnd = 0;
            // Forgetting the previous character keeps kerning and the break rules from reaching
            // across the newline.
            previous = -1;
            previousCp = 0;
            breakAt = -1;
            continue;
        }
        bool space = IsSpace(cp);
        int glyph = LaidOutGlyph(font, cp);
        if (glyph == 0 && !space && cp >= 0x20) {
            font.ReportMissing(cp);
        }
        float advance = font.Advance(glyph) * fontSize;
        int count = static_cast<int>(glyphs_.size());
        bool lineHasGlyphs = count > lineStart_;
        // A chance to break just before this character, if it or the one before is Chinese or
        // Japanese. A closing mark records none, so the older chance stands and the mark takes its
        // predecessor along to the next line. After a space the chance has already been recorded.
        if (lineHasGlyphs && !space && !NeverStartsLine(cp) && !NeverEndsLine(previousCp) &&
            (BreaksAnywhere(cp) || BreaksAnywhere(previousCp)) && !IsSpace(previousCp)) {
            breakAt = count;
            widthAtBreak = inkEnd;
        }
        bool kerned = previous >= 0 && !SetOnEmGrid(cp) && !SetOnEmGrid(previousCp);
        float x = pen + (kerned ? font.Kerning(previous, glyph) * fontSize : 0);
        // Spaces never trigger a break; they hang past the limit. A line's first glyph is placed
        // however wide it is, so the loop cannot produce endless empty lines.
        if (!space && lineHasGlyphs && x + advance > limit) {
            // With advances of 10 and a limit of 45, "ab cde" overflows at 'd' (40 + 10). breakAt
            // is 3, so the line ends with width 20, 'c' moves from 30 to 0 and 'd' goes to 10. If
            // breakAt equals count there is nothing to carry, and the next test ends the line here
            // instead.
            if (breakAt > lineStart_ && breakAt < count) {
                // Carry the unfinished word over to a new line.
                float shift = glyphs_[static_cast<size_t>(breakAt)].x;
                FinishLine(breakAt, widthAtBreak);
                for (size_t k = static_cast<size_t>(breakAt); k < glyphs_.size(); ++k) {
                    glyphs_[k].x -= shift;
                }
                pen -= shift;
                inkEnd -= shift;
                x -= shift;
            }
            if (x + advance > limit && static_cast<int>(glyphs_.size()) > lineStart_) {
                // Still too wide: the word alone overflows, break it before this letter.
                FinishLine(static_cast<int>(glyphs_.size()), inkEnd);
                // Zeroing x as well drops the kerning against the letter left on the line above.
                pen = inkEnd = x = 0;
            }
            // The old chance is used up; kept, it could point at or before the new line's start.
            breakAt = -1;
        }
        glyphs_.push_back({glyph, x, 0});
        pen = x + advance;
        if (!space) {
            inkEnd = pen;
        } else {
            // The break falls after the space, so the space stays on the finished line, but
            // widthAtBreak leaves it out and alignment ignores it.
            breakAt = static_cast<int>(glyphs_.size());
            widthAtBreak = inkEnd;
        }
        previous = glyph;
        previousCp = cp;
    }
    // The last line has no newline to close it. Text ending in '\n' gets an empty final line here.
    FinishLine(static_cast<int>(glyphs_.size()), inkEnd);
}

void TextLayout::Place(Font& font, const TextStyle& style, const Rect& box) {
    const float em = style.fontSize;
    const float lineHeight = font.lineHeight() * em * style.lineSpacing;
    const size_t n = lines_.size();
    // Line spacing applies between lines only: three lines at font height 1.2, em 10 and spacing
    // 1.5 take 2 * 18 + 12 = 48.
    float blockHeight = n > 0 ? static_cast<float>(n - 1) * lineHeight + font.lineHeight() * em : 0;
    float widest = 0;
    for (const TextLine& line : lines_) {
        widest = std::max(widest, line.width);
    }
    size_ = {widest, blockHeight};

    // This relies on TextAnchor's order, three columns to a row: MiddleRight is 5, giving row 1
    // and column 2.
    int row = static_cast<int>(style.alignment) / 3;
    int column = static_cast<int>(style.alignment) % 3;
    float top = row == 0   ? box.yMax()
                : row == 1 ? box.center().y + blockHeight / 2
                           : box.y + blockHeight;
    // y points up, so the baseline lies below the top by the ascent plus half the line gap; the
    // block's height includes the whole gap.
    float firstBaseline = top - (font.ascent() + font.lineGap() / 2) * em;
    for (size_t i = 0; i < n; ++i) {
        TextLine& line = lines_[i];
        line.baseline = firstBaseline - static_cast<float>(i) * lineHeight;
        float left = column == 0   ? box.x
                     : column == 1 ? box.x + (box.width - line.width) / 2
                                   : box.xMax() - line.width;
        for (int k = line.first; k < line.first + line.count; ++k) {
            PlacedGlyph& g = glyphs_[static_cast<size_t>(k)];
            // This adds to the line-relative x, so Place must run exactly once after each
            // BreakLines; a second run would shift the glyphs again.
            g.x += left;
            g.baseline = line.baseline;
        }
    }
}

void TextLayout::BuildQuads(Font& font, float pixelsPerUnit, std::vector<GlyphQuad>& out,
                            float rasterPixelsPerUnit) const {
    out.clear();
    if (glyphs_.empty() || pixelsPerUnit <= 0) {
        return;
    }
    ReserveGrowing(out, glyphs_.size());
    // The lower bound of 1 keeps the division for unitsPerPixel below finite when the text is
    // tiny.
    int pixelsPerEm = std::clamp(static_cast<int>(std::lround(fontSize_ * pixelsPerUnit)), 1,
                                 Font::kMaxRasterSize);
    int rasterSize = Font::RasterSize(
        rasterPixelsPerUnit > 0 ? static_cast<int>(std::lround(fontSize_ * rasterPixelsPerUnit))
                                : pixelsPerEm);
    // Two scales are needed: pens snap to screen pixels, while glyph shapes are measured in raster
    // texels. At font size 36 and 18 pixels per em a pixel is 2 units, so a pen at 7.3 snaps to 8;
    // a 24-texel raster would make each texel 1.5 units.
    float unitsPerPixel = fontSize_ / static_cast<float>(pixelsPerEm);
    float unitsPerTexel = fontSize_ / static_cast<float>(rasterSize);
    for (const PlacedGlyph& g : glyphs_) {
        const RasterGlyph& raster = font.Rasterize(g.glyph, rasterSize);
        // Glyphs without pixels, such as spaces, get no quad, so quad indices do not match glyph
        // indices.
        if (raster.blank()) {
            continue;
        }
        // Pages differ in size, so the texel scale is looked up for each glyph's own page.
        float texel = 1.0f / static_cast<float>(font.atlas().pageSize(raster.region.page));
        float penX = std::round(g.x / unitsPerPixel) * unitsPerPixel;
        float baseline = std::round(g.baseline / unitsPerPixel) * unitsPerPixel;
        GlyphQuad q;
        q.rect = {penX + static_cast<float>(raster.left) * unitsPerTexel,
                  baseline + static_cast<float>(raster.top - raster.region.height) * unitsPerTexel,
                  static_cast<float>(raster.region.width) * unitsPerTexel,
                  static_cast<float>(raster.region.height) * unitsPerTexel};
        q.u0 = static_cast<float>(raster.region.x) * texel;
        q.v0 = static_cast<float>(raster.region.y) * texel;
        q.u1 = static_cast<float>(raster.region.x + raster.region.width) * texel;
        q.v1 = static_cast<float>(raster.region.y + raster.region.height) * texel;
        q.page = raster.region.page;
        out.push_back(q);
    }
}

void TextLayout::WarmUp(Font& font, std::string_view text, int minPixelsPerEm, int maxPixelsPerEm) {
    const int last = Font::RasterSize(std::max(minPixelsPerEm, maxPixelsPerEm));
    // Each step asks for the raster size that serves one pixel more, which visits each distinct
    // size once. It ends only because RasterSize(size + 1) exceeds `size` until `last` is reached.
    for (int size = Font::RasterSize(std::min(minPixelsPerEm, maxPixelsPerEm));;
         size = Font::RasterSize(size + 1)) {
        for (size_t i = 0; i < text.size();) {
            char32_t cp = NextCodepoint(text, i);
            if (cp != '\n' && cp != '\r') {
                font.Rasterize(LaidOutGlyph(font, cp), size);
            }
        }
        // Tested after the work, so equal bounds still rasterise one size.
        if (size >= last) {
            return;
        }
    }
}

}  // namespace engine
