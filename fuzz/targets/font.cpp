// A font file's bytes, as a truncated download or a wrong file would give them: refused, or
// measured and rasterised like text on screen.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Font.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes =
        std::make_shared<const engine::FileBytes>(std::vector<unsigned char>(data, data + size));
    std::shared_ptr<engine::Font> font = engine::Font::Open("fuzz", bytes, 0, "font.ttf");
    if (!font) {
        return 0;
    }
    int previous = 0;
    for (char32_t codepoint : U"Ag é漢한?") {
        int glyph = font->GlyphIndex(codepoint);
        font->Advance(glyph);
        font->Kerning(previous, glyph);
        font->Rasterize(glyph, 24);
        previous = glyph;
    }
    return 0;
}
