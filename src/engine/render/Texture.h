#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextureWrap : uint8_t {
    Clamp,   // coordinates outside 0..1 take the edge texels
    Repeat,  // the texture tiles: whole numbers added to a coordinate change nothing
};
enum class TextureFilter : uint8_t { Nearest, Linear };
enum class TextureFormat : uint8_t {
    Rgba,   // four bytes a pixel
    Alpha,  // one byte a pixel: white at that alpha (glyphs and shape pictures are nothing else)
};

// An image kept in memory as bytes, rows top to bottom. Backends make their own GPU copies
// from these pixels when they first draw it and again after it changes.
class Texture : public std::enable_shared_from_this<Texture> {
    struct Key {};

public:
    Texture(Key, int width, int height, TextureFormat format, std::vector<uint8_t> pixels);

    // A texture of the given size, every pixel `fill`.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::White());
    // `rgba` holds width * height * 4 bytes, rows top to bottom; returns null when it does not.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    // A white texture whose alpha is `alpha`, width * height bytes (null when it is not), or
    // every pixel clear when `alpha` is empty.
    static std::shared_ptr<Texture> FromAlpha(int width, int height,
                                              std::vector<uint8_t> alpha = {});
    // Loads a PNG (or any image stb_image reads) through FileReader. On failure returns null
    // and sets `error` to one line naming the path. Images are at most kMaxImageBytes in the
    // file and kMaxImageSide pixels a side, so a small file can't decode to gigabytes.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string& error);
    // The same, logging the error.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    static constexpr size_t kMaxImageBytes = size_t{32} << 20;
    static constexpr int kMaxImageSide = 8192;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::Rgba ? 4 : 1; }
    // width * height * bytesPerPixel() bytes.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Pixel (x, y) from the top-left; out-of-range coordinates are clamped.
    Color GetPixel(int x, int y) const;
    // An alpha texture keeps only the colour's alpha.
    void SetPixel(int x, int y, Color color);
    // Rows [first, end) to write in place (row `first` at the pointer, `width() *
    // bytesPerPixel()` bytes a row), marked changed now: a glyph atlas writes glyphs this way.
    uint8_t* ChangeRows(int first, int end);
    // Replaces every pixel; `pixels` must hold as many bytes as the texture has.
    void SetPixels(std::vector<uint8_t> pixels);

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;
    std::string name;

    // A number unique to this texture for the whole run, so caches never mistake a new
    // texture for a freed one at the same address.
    uint64_t uid() const { return uid_; }
    // Grows whenever the pixels change.
    uint64_t version() const { return version_; }
    // Rows [first, end) hold every pixel changed after `version` (empty when first == end), so
    // a GPU copy made at that version needs only those rows sent again.
    struct RowSpan {
        int first = 0;
        int end = 0;
    };
    RowSpan RowsChangedSince(uint64_t version) const;
    // True when every pixel's alpha is 255, so drawing it needs no blending.
    bool IsOpaque() const;

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<uint8_t> pixels_;
    uint64_t uid_;
    uint64_t version_ = 1;
    std::vector<uint64_t> rowVersions_;   // the version at each row's last change
    mutable uint64_t opaqueVersion_ = 0;  // the version `opaque_` was found for
    mutable bool opaque_ = false;
};

}  // namespace engine
