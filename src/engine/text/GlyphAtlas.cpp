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
    int size = pages_.empty() ? kFirstPageSize : 2 * pages_.back().size;
    while (size < need) {
        size *= 2;
    }
    size = std::min(size, maxPageSize_);
    Page page;
    page.size = size;
    page.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    pages_.push_back(std::move(page));
    layout_.emplace_back();
    auto texture = Texture::Create(size, size, Color(1, 1, 1, 0));
    texture->wrap = TextureWrap::Clamp;
    texture->name = "glyph atlas";
    textures_.push_back(std::move(texture));
    dirty_.emplace_back();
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
    out = {pageIndex, best->nextX + padding_, best->y + padding_, width, height};
    best->nextX += w;
    return true;
}

uint8_t* GlyphAtlas::Pixels(const AtlasRegion& region) {
    Page& page = pages_.at(static_cast<size_t>(region.page));
    ++page.version;
    Dirty& d = dirty_[static_cast<size_t>(region.page)];
    if (d.x0 >= d.x1) {
        d = {region.x, region.y, region.x + region.width, region.y + region.height};
    } else {
        d = {std::min(d.x0, region.x), std::min(d.y0, region.y),
             std::max(d.x1, region.x + region.width), std::max(d.y1, region.y + region.height)};
    }
    return page.pixels.data() + static_cast<size_t>(region.y) * static_cast<size_t>(page.size) +
           static_cast<size_t>(region.x);
}

const Texture& GlyphAtlas::PageTexture(int index) {
    size_t i = static_cast<size_t>(index);
    Texture& texture = *textures_.at(i);
    Dirty& d = dirty_[i];
    if (d.x0 < d.x1) {
        const std::vector<uint8_t>& coverage = pages_[i].pixels;
        const int side = pages_[i].size;
        texture.SetAlpha(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0,
                         coverage.data() + static_cast<size_t>(d.y0) * static_cast<size_t>(side) +
                             static_cast<size_t>(d.x0),
                         side);
    }
    d = {};
    return texture;
}

}  // namespace engine
