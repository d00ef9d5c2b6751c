/*
 * Lays a string out with its font and turns the glyphs into mesh quads grouped by atlas page.
 * BuildMesh records the settings, string and scale it used, and ChangedSinceBuild compares the
 * present ones with that record. Measuring works in a second layout, measure_, so asking for a
 * preferred size leaves the drawn layout alone.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

Text::Settings Text::Current(float pixelsPerUnit) const {
    // The em size is rounded to whole pixels, so a tiny scale change is no change: size 36 gives
    // 36 at scale 1 and at 1.01 (36.36), but 54 at 1.5.
    return {font.get(),         fontSize,
            alignment,          wrap,
            lineSpacing,        static_cast<int>(std::lround(fontSize * pixelsPerUnit)),
            rasterPixelsPerUnit};
}

bool Text::ChangedSinceBuild(float pixelsPerUnit) const {
    return Current(pixelsPerUnit) != built_ || text != builtText_;
}

void Text::BuildMesh(const Rect& rect, float pixelsPerUnit, UiMesh& mesh) {
    // Recorded before the font check, so a text without a font also counts as built until
    // something changes.
    built_ = Current(pixelsPerUnit);
    builtText_ = text;
    builtPixelsPerUnit_ = pixelsPerUnit;
    if (!font) {
        return;
    }
    layout_.Layout(text, *font, Style(), rect);
    layout_.BuildQuads(*font, pixelsPerUnit, quads_, rasterPixelsPerUnit);
    GlyphAtlas& atlas = font->atlas();
    mesh.Reserve(quads_.size(), static_cast<size_t>(atlas.pageCount()));
    // A part has one texture and quads join the latest part, so quads are gathered page by page:
    // pages 0, 1, 0 give two parts, not three. A page without quads starts no part.
    for (int page = 0; page < atlas.pageCount(); ++page) {
        bool started = false;
        for (const GlyphQuad& q : quads_) {
            if (q.page != page) {
                continue;
            }
            if (!started) {
                mesh.BeginPart(&atlas.PageTexture(page));
                started = true;
            }
            // Flips v, which grows upwards in the mesh: v0 = 0.2 and v1 = 0.3 become a rectangle
            // from 0.7 to 0.8.
            mesh.AddQuad(q.rect, {q.u0, 1 - q.v1, q.u1 - q.u0, q.v1 - q.v0});
        }
    }
}

const TextLayout& Text::layout() {
    // Called for its effect on layout_, at the last build's scale, or 1 before any build.
    mesh(builtPixelsPerUnit_);
    return layout_;
}

Vector2 Text::preferredSize() {
    if (!font) {
        return {};
    }
    TextStyle style = Style();
    style.wrap = false;
    return measure_.Measure(text, *font, style);
}

float Text::preferredHeight() {
    if (!font) {
        return 0;
    }
    RectTransform* rt = rectTransform();
    return measure_.Measure(text, *font, Style(), rt ? rt->rect().width : 0).y;
}

}  // namespace engine
