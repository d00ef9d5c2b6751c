/*
 * Packs glyph images into square alpha textures, filling each page with shelves stacked by rising
 * y. Allocate tries the pages in turn and adds one when none has room; Pixels then gives the place
 * to write the image. `pages_`, `layout_` and `textures_` share one index, so they grow together.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace engine {

GlyphAtlas::GlyphAtlas(int maxPageSize, int padding)
    : maxPageSize_(maxPageSize), padding_(padding) {}

AtlasRegion GlyphAtlas::Allocate(int width, int height) {
    AtlasRegion region;
    const int need = std::max(width, height) + 2 * padding_;
    if (need > maxPageSize_) {
        return region;
    }
    for (int i = 0; i < pageCount(); ++i) {
        if (TryAllocate(i, width, height, region)) {
            return region;
        }
    }
    // Pages double in size up to the maximum: after one of 512, with a maximum of 2048, come 1024,
    // 2048 and then more of 2048.
    int size = pages_.empty() ? kFirstPageSize : 2 * pages_.back().size;
    while (size < need) {
        size *= 2;
    }
    size = std::min(size, maxPageSize_);
    pages_.push_back({size, 0});
    layout_.emplace_back();
    auto texture = Texture::FromAlpha(size, size);
    texture->wrap = TextureWrap::Clamp;
    texture->name = "glyph atlas";
    textures_.push_back(std::move(texture));
    TryAllocate(pageCount() - 1, width, height, region);
    return region;
}

bool GlyphAtlas::TryAllocate(int pageIndex, int width, int height, AtlasRegion& out) {
    PageShelves& page = layout_[static_cast<size_t>(pageIndex)];
    const int side = pageSize(pageIndex);
    int w = width + padding_;
    int h = height + padding_;
    // Take the lowest shelf that fits without wasting more than a quarter of its height, so
    // small glyphs don't fill the rows meant for large ones.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        // For h = 20 a shelf of 20 to 27 will do (20 + 5 + 2).
        if (shelf.height >= h && shelf.height <= h + h / 4 + 2 &&
            shelf.nextX + w + padding_ <= side) {
            if (best == nullptr || shelf.height < best->height) {
                best = &shelf;
            }
        }
    }
    if (best == nullptr) {
        if (page.nextY + h + padding_ > side || w + padding_ > side) {
            return false;
        }
        page.shelves.push_back({page.nextY, h, 0});
        page.nextY += h;
        best = &page.shelves.back();
    }
    // The region leaves out the padding, which lies before it in x and y; the extra `padding_` in
    // the tests above keeps the same gap at the page's far edges.
    out = {pageIndex, best->nextX + padding_, best->y + padding_, width, height};
    best->nextX += w;
    return true;
}

uint8_t* GlyphAtlas::Pixels(const AtlasRegion& region) {
    Page& page = pages_.at(static_cast<size_t>(region.page));
    ++page.version;
    uint8_t* rows =
        textures_[static_cast<size_t>(region.page)]->ChangeRows(region.y, region.y + region.height);
    return rows + static_cast<size_t>(region.x);
}

}  // namespace engine
