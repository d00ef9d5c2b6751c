#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FileBytes.h"
#include "engine/text/CffOutlines.h"
#include "engine/text/GlyphAtlas.h"

struct stbtt_fontinfo;

namespace engine {

// A glyph rasterised at one size: where its coverage sits in the atlas and where the bitmap
// goes relative to the pen, in pixels with y up. Blank glyphs (spaces) have no region.
struct RasterGlyph {
    AtlasRegion region;
    int left = 0;  // from the pen to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    bool blank() const { return region.page < 0; }
};

// One face of a TrueType or OpenType font file, with its own glyph atlas. Glyphs are
// rasterised on first request and kept; metrics are in em, so they scale with any size.
class Font {
public:
    using FileData = std::shared_ptr<const FileBytes>;

    // Opens face `faceIndex` of a font file's bytes (a .ttc holds several). Returns null and
    // reports an asset fault naming `source` when the data holds no such readable face.
    static std::shared_ptr<Font> Open(std::string name, FileData data, int faceIndex,
                                      const std::string& source);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    int faceIndex() const { return faceIndex_; }

    // Vertical metrics as fractions of the font size: ascent above the baseline, descent
    // below it (negative), the extra gap between lines.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The face's glyph for a codepoint; 0 is the missing-glyph box. Glyph numbers outside the
    // face's glyphs are taken as 0 by every call below.
    int GlyphIndex(char32_t codepoint) const;
    bool HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }
    // Says once per character, as a warning, that the face lacks it: text draws the face's
    // missing-glyph box there, and a box on screen is easy to miss in a language one can't read.
    void ReportMissing(char32_t codepoint);
    // Horizontal advance of a glyph, in em. Read from the face each time: layout runs in
    // steady frames and must not allocate.
    float Advance(int glyph) const;
    // Adjustment between two neighbouring glyphs, in em (negative brings them closer). Read
    // from the face each time, like Advance.
    float Kerning(int left, int right) const;

    // The glyph at `pixelsPerEm` (clamped to 1..kMaxRasterSize), rasterised into the atlas on
    // first request. The reference stays valid for the font's life. A CFF glyph whose outline
    // program is broken is left blank and reported as an asset fault.
    const RasterGlyph& Rasterize(int glyph, int pixelsPerEm);
    static constexpr int kMaxRasterSize = 256;
    // The size the atlas keeps for text wanted at `pixelsPerEm`: exact up to 32 pixels, above
    // that rounded up to steps of at most 1/16, so animated sizes reuse a few dozen rasters
    // and glyphs are drawn scaled down by a few percent at most.
    static int RasterSize(int pixelsPerEm);

    const GlyphAtlas& atlas() const { return atlas_; }
    GlyphAtlas& atlas() { return atlas_; }

private:
    struct InfoDeleter {
        void operator()(stbtt_fontinfo* info) const;
    };

    Font(std::string name, FileData data, int faceIndex, std::string source);
    int Known(int glyph) const { return glyph >= 0 && glyph < glyphCount_ ? glyph : 0; }

    std::string name_;
    FileData data_;
    int faceIndex_;
    std::string source_;
    int glyphCount_ = 0;
    CffOutlines cff_;
    bool cffOutlines_ = false;
    std::unique_ptr<stbtt_fontinfo, InfoDeleter> info_;
    float unitsToEm_ = 0;
    float ascent_ = 0;
    float descent_ = 0;
    float lineGap_ = 0;
    GlyphAtlas atlas_;
    std::unordered_map<uint64_t, RasterGlyph> raster_;
    std::vector<char32_t> reportedMissing_;
};

}  // namespace engine
