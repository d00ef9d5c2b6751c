#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// A region of an atlas page, in pixels from the page's top-left corner.
struct AtlasRegion {
    int page = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Square pages of 8-bit coverage that glyph bitmaps are packed into, shelf by shelf.
// Pages are never repacked, so a region stays valid for the atlas's whole life; a page's
// version changes whenever pixels are written. Each page is an alpha texture (white, the
// coverage as alpha) that glyphs are written into directly.
//
// Each page costs its coverage and the texture's copy in the graphics driver, and most fonts
// hold a few dozen glyphs, so the first page is small and each new one twice the last (and
// large enough for the glyph that opens it), up to the largest size.
class GlyphAtlas {
public:
    struct Page {
        int size = 0;  // pixels a side
        uint32_t version = 0;
    };

    // Pages are at most `maxPageSize` a side (the largest glyph, 256 pixels, fits with room).
    explicit GlyphAtlas(int maxPageSize = 512, int padding = 1);
    static constexpr int kFirstPageSize = 128;

    int maxPageSize() const { return maxPageSize_; }
    // The side of page `index`, the row stride of its pixels.
    int pageSize(int index) const { return page(index).size; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Page& page(int index) const { return pages_.at(static_cast<size_t>(index)); }
    // The page's coverage, size × size bytes, row 0 at the top.
    const uint8_t* Coverage(int index) const {
        return textures_.at(static_cast<size_t>(index))->pixels().data();
    }

    // Reserves a width × height area with clear padding around it, opening a new page when
    // the current ones are full. An area larger than a page is refused: page = -1.
    AtlasRegion Allocate(int width, int height);
    // Where to write the region's pixels (stride pageSize(region.page)); marks the region changed.
    uint8_t* Pixels(const AtlasRegion& region);

    // The page's texture, with every change written so far.
    const Texture& PageTexture(int index) const {
        return *textures_.at(static_cast<size_t>(index));
    }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    struct PageShelves {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool TryAllocate(int pageIndex, int width, int height, AtlasRegion& out);

    int maxPageSize_;
    int padding_;
    std::vector<Page> pages_;
    std::vector<PageShelves> layout_;
    std::vector<std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
