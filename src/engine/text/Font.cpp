/*
 * Turns font file bytes into metrics in em and glyph bitmaps packed into an atlas. Open checks the
 * bytes before stb_truetype parses them, and the Font keeps a share of them because the parsed
 * face points back into them. Glyph numbers pass through Known before they reach the rasteriser.
 * Rasterize stores its result per glyph and size, blank ones included, so a pair is checked and
 * drawn once.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/AssetFaults.h"
#include "engine/core/Log.h"
#include "engine/text/FontFileCheck.h"

// The rasteriser is compiled here and nowhere else; static so it can't clash with another
// copy of stb linked into the program.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
// Its asserts check its own rounding ("a tiny bit of an edge can be out of bounds") and are off
// in every build we ship; a malformed font must not abort the debug and fuzz builds either.
#define STBTT_assert(condition) static_cast<void>(0)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_truetype.h>
#undef STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic pop

namespace engine {

// Lives here because the header only forward-declares stbtt_fontinfo, and delete needs the
// complete type.
void Font::InfoDeleter::operator()(stbtt_fontinfo* info) const {
    delete info;
}

// Leaves info_ zeroed and the metrics at 0; the object is usable only after Open has filled them
// in.
Font::Font(std::string name, FileData data, int faceIndex, std::string source)
    : name_(std::move(name)),
      data_(std::move(data)),
      faceIndex_(faceIndex),
      source_(std::move(source)),
      info_(new stbtt_fontinfo{}) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Open(std::string name, FileData data, int faceIndex,
                                 const std::string& source) {
    std::string problem;
    CffOutlines cff;
    // Also fills `cff`, which Rasterize needs later to check single glyphs.
    if (!data || !CheckFontFile(data->data(), data->size(), faceIndex, problem, &cff)) {
        AssetFaults::Report(source + ": " + (data ? problem : "no font data"));
        return nullptr;
    }
    // Still valid after `data` is moved into the font below: the move hands over ownership and
    // leaves the buffer where it is.
    const unsigned char* bytes = data->data();
    int faces = stbtt_GetNumberOfFonts(bytes);
    if (faces <= 0) {
        AssetFaults::Report(source + ": not a TrueType or OpenType font file");
        return nullptr;
    }
    if (faceIndex < 0 || faceIndex >= faces) {
        AssetFaults::Report(source + ": face " + std::to_string(faceIndex) +
                            " requested, the file has " + std::to_string(faces));
        return nullptr;
    }
    // Plain new, since make_shared can't reach the private constructor.
    std::shared_ptr<Font> font(new Font(std::move(name), std::move(data), faceIndex, source));
    int offset = stbtt_GetFontOffsetForIndex(bytes, faceIndex);
    if (offset < 0 || !stbtt_InitFont(font->info_.get(), bytes, offset)) {
        AssetFaults::Report(source + ": face " + std::to_string(faceIndex) + " could not be read");
        return nullptr;
    }
    // Until this is set, Known turns every glyph number into 0.
    font->glyphCount_ = font->info_->numGlyphs;
    font->cffOutlines_ = font->info_->cff.size > 0;
    font->cff_ = cff;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(font->info_.get(), &ascent, &descent, &gap);
    // The size of one font unit in em: with 1000 units per em, an ascent of 880 becomes 0.88.
    font->unitsToEm_ = stbtt_ScaleForMappingEmToPixels(font->info_.get(), 1.0f);
    font->ascent_ = static_cast<float>(ascent) * font->unitsToEm_;
    font->descent_ = static_cast<float>(descent) * font->unitsToEm_;
    font->lineGap_ = static_cast<float>(gap) * font->unitsToEm_;
    return font;
}

int Font::GlyphIndex(char32_t codepoint) const {
    return Known(stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)));
}

void Font::ReportMissing(char32_t codepoint) {
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), codepoint) !=
        reportedMissing_.end()) {
        return;
    }
    reportedMissing_.push_back(codepoint);
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codepoint));
    Log::Warning(name_ + " has no glyph for " + hex + "; drawn as the missing-glyph box");
}

float Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), Known(glyph), &advance, &bearing);
    return static_cast<float>(advance) * unitsToEm_;
}

float Font::Kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), Known(left), Known(right))) *
           unitsToEm_;
}

int Font::RasterSize(int pixelsPerEm) {
    pixelsPerEm = std::clamp(pixelsPerEm, 1, kMaxRasterSize);
    constexpr int kExactUpTo = 32;
    if (pixelsPerEm <= kExactUpTo) {
        return pixelsPerEm;
    }
    // Steps of 2 from 32, 4 from 64, 8 from 128: one sixteenth of each octave's start.
    int step = 2;
    // 64 itself still steps by 2. For 70 the step is 4, giving 73 / 4 * 4 = 72; for 150 it is 8,
    // giving 152.
    for (int octave = 2 * kExactUpTo; octave < pixelsPerEm; octave *= 2) {
        step *= 2;
    }
    return std::min((pixelsPerEm + step - 1) / step * step, kMaxRasterSize);
}

const RasterGlyph& Font::Rasterize(int glyph, int pixelsPerEm) {
    glyph = Known(glyph);
    pixelsPerEm = std::clamp(pixelsPerEm, 1, kMaxRasterSize);
    // The clamped size fits in the low 16 bits, so pairs can't collide: glyph 5 at 32 pixels is 5
    // * 65536 + 32 = 327712.
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(glyph)) << 16) |
                   static_cast<uint32_t>(pixelsPerEm);
    auto it = raster_.find(key);
    if (it != raster_.end()) {
        return it->second;
    }
    RasterGlyph raster;
    std::string problem;
    if (cffOutlines_ && !cff_.CheckGlyph(static_cast<uint32_t>(glyph), problem)) {
        AssetFaults::Report(source_ + ": " + problem);
        // Storing the blank result means the fault is reported once per glyph and size, not on
        // each draw.
        return raster_.emplace(key, raster).first->second;
    }
    float scale = static_cast<float>(pixelsPerEm) * unitsToEm_;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box has y pointing down, so its top edge is negative above the baseline: y0 = -23 gives
    // top = 23.
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    int width = x1 - x0;
    int height = y1 - y0;
    if (width > 0 && height > 0 && !stbtt_IsGlyphEmpty(info_.get(), glyph)) {
        raster.region = atlas_.Allocate(width, height);
        // If the atlas gave no region, nothing is drawn and the blank entry is kept, so later
        // calls don't try again.
        if (!raster.blank()) {
            // The row stride is the page's size, not the glyph's width, because the bitmap is
            // written straight into its place on the page.
            stbtt_MakeGlyphBitmap(info_.get(), atlas_.Pixels(raster.region), width, height,
                                  atlas_.pageSize(raster.region.page), scale, scale, glyph);
        }
        raster.left = x0;
        raster.top = -y0;
    }
    // References into an unordered_map survive rehashing, so glyphs returned earlier stay valid as
    // more are added; erasing entries would break that.
    return raster_.emplace(key, raster).first->second;
}

}  // namespace engine
