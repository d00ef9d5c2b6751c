#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A string drawn in the element's rectangle with one font. Glyphs are rasterised for the
// size the text has on screen, so it stays sharp at any canvas scale. Changing any setting,
// the font included, lays the text out again when it is next drawn; a text without a font
// draws nothing.
class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Breaks lines to fit the rectangle's width; '\n' always breaks.
    bool wrap = true;
    float lineSpacing = 1;
    // When > 0, glyphs come from their raster at this many screen pixels per unit, scaled to
    // the drawn size: a text whose scale animates keeps one raster instead of meeting a new
    // size at every step (0: the drawn size's raster, sharpest).
    float rasterPixelsPerUnit = 0;

    // The size the text needs on one line per '\n': its widest line and its height.
    Vector2 preferredSize();
    // The height the text needs when wrapped to the rectangle's current width.
    float preferredHeight();

    // The layout as last drawn, brought up to date first.
    const TextLayout& layout();

protected:
    void BuildMesh(const Rect& rect, float pixelsPerUnit, UiMesh& mesh) override;
    bool ChangedSinceBuild(float pixelsPerUnit) const override;

private:
    struct Settings {
        const Font* font = nullptr;
        float fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1;
        int pixelsPerEm = 0;
        float rasterPixelsPerUnit = 0;
        bool operator==(const Settings&) const = default;
    };
    Settings Current(float pixelsPerUnit) const;
    TextStyle Style() const { return {fontSize, alignment, wrap, lineSpacing}; }

    Settings built_;
    std::string builtText_;
    float builtPixelsPerUnit_ = 1;
    TextLayout layout_;
    TextLayout measure_;
    std::vector<GlyphQuad> quads_;
};

}  // namespace engine
