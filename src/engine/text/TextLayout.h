#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Font.h"

namespace engine {

// Where text sits in its box: three rows times three columns.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float fontSize = 36;  // the em, in layout units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines to fit the box's width
    float lineSpacing = 1;  // multiple of the font's line height
};

// A glyph's pen position: x on its line, y its baseline, both in the box's space.
struct PlacedGlyph {
    int glyph = 0;
    float x = 0;
    float baseline = 0;
};

struct TextLine {
    int first = 0;  // index into glyphs()
    int count = 0;
    float width = 0;  // up to the last glyph that is not a space
    float baseline = 0;
};

// A glyph ready to draw: its rectangle in the box's space (y up) and its atlas area.
struct GlyphQuad {
    Rect rect;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the top edge
    int page = 0;
};

// Lays out one string of one font: line breaks, wrapping, alignment and measurement. It keeps
// its buffers between calls, so laying out a string no longer than an earlier one allocates
// nothing once the font has met its characters.
class TextLayout {
public:
    // Lays out UTF-8 `text` in `box` (y up). '\n' always breaks a line. With wrapping, lines
    // break at spaces and between Chinese or Japanese characters to fit the box's width, and a
    // word wider than the box breaks between its letters. Lines may overflow the box.
    void Layout(std::string_view text, Font& font, const TextStyle& style, const Rect& box);

    // The size `text` needs: its widest line and the height of its lines. Lines are wrapped
    // to `maxWidth` when the style wraps and `maxWidth` is positive. Replaces the current
    // layout's glyphs.
    Vector2 Measure(std::string_view text, Font& font, const TextStyle& style, float maxWidth = 0);

    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    // The laid-out block: widest line and total height.
    Vector2 size() const { return size_; }

    // Quads of the visible glyphs when one layout unit covers `pixelsPerUnit` screen pixels,
    // rasterising glyphs the atlas lacks. Pens are snapped to the screen's pixel grid; glyphs
    // come from the raster at Font::RasterSize and are scaled to the wanted size; with
    // `rasterPixelsPerUnit` > 0, from the raster for that many pixels per unit instead.
    void BuildQuads(Font& font, float pixelsPerUnit, std::vector<GlyphQuad>& out,
                    float rasterPixelsPerUnit = 0) const;

    // Rasterises the glyphs of UTF-8 `text` at every raster size that text drawn between
    // `minPixelsPerEm` and `maxPixelsPerEm` uses (one size when they are equal), so a text
    // that later animates through those sizes or appears at them rasterises nothing.
    static void WarmUp(Font& font, std::string_view text, int minPixelsPerEm, int maxPixelsPerEm);

private:
    void BreakLines(std::string_view text, Font& font, float fontSize, float maxWidth);
    void FinishLine(int end, float width);
    void Place(Font& font, const TextStyle& style, const Rect& box);

    std::vector<PlacedGlyph> glyphs_;
    std::vector<TextLine> lines_;
    Vector2 size_;
    float fontSize_ = 0;
    int lineStart_ = 0;
};

}  // namespace engine
