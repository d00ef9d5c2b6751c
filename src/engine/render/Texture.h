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

// An image kept in memory as RGBA bytes, rows top to bottom. Backends make their own GPU
// copies from these pixels when they first draw it and again after it changes.
class Texture : public std::enable_shared_from_this<Texture> {
    struct Key {};

public:
    Texture(Key, int width, int height, std::vector<uint8_t> rgba);

    // A texture of the given size, every pixel `fill`.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::White());
    // `rgba` holds width * height * 4 bytes, rows top to bottom; returns null when it does not.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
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
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Pixel (x, y) from the top-left; out-of-range coordinates are clamped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Sets the alpha of the width x height rectangle at (x, y) from 8-bit values whose rows lie
    // `stride` bytes apart, keeping the colour: a glyph atlas's coverage copied in one pass.
    // The part outside the texture is left out.
    void SetAlpha(int x, int y, int width, int height, const uint8_t* alpha, int stride);
    // Replaces every pixel; `rgba` must hold width * height * 4 bytes.
    void SetPixels(std::vector<uint8_t> rgba);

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
    std::vector<uint8_t> pixels_;
    uint64_t uid_;
    uint64_t version_ = 1;
    std::vector<uint64_t> rowVersions_;   // the version at each row's last change
    mutable uint64_t opaqueVersion_ = 0;  // the version `opaque_` was found for
    mutable bool opaque_ = false;
};

}  // namespace engine
