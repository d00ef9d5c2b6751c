/*
 * Makes images from a fill colour, raw bytes or an encoded file, and keeps a change history by
 * row. The factories check sizes before constructing, so the pixel accessors can index the byte
 * buffer without checking its length. Each method that changes pixels raises one version counter
 * and stamps it on the rows concerned. RowsChangedSince() and the cached answer of IsOpaque() rest
 * on those stamps, so bytes changed without a new version would go unnoticed by both.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <stb/stb_image.h>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Atomic, so textures constructed on different threads still get different numbers.
std::atomic<uint64_t> nextUid{1};

}  // namespace

// Members are initialised in declaration order, so version_ already holds 1 when rowVersions_
// copies it. A caller asking for changes since version 0 therefore gets the whole image.
Texture::Texture(Key, int width, int height, TextureFormat format, std::vector<uint8_t> pixels)
    : width_(width),
      height_(height),
      format_(format),
      pixels_(std::move(pixels)),
      uid_(nextUid++),
      rowVersions_(static_cast<size_t>(height), version_) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    if (width <= 0 || height <= 0) {
        Log::Error("Texture::Create: size must be positive, got " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = px[i % 4];
    }
    return std::make_shared<Texture>(Key{}, width, height, TextureFormat::Rgba, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Texture::FromPixels: " + std::to_string(rgba.size()) + " bytes do not make a " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
        return nullptr;
    }
    return std::make_shared<Texture>(Key{}, width, height, TextureFormat::Rgba, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromAlpha(int width, int height, std::vector<uint8_t> alpha) {
    // Stays 0 unless both sides are positive, since a negative side cast to size_t would become a
    // huge count.
    const size_t count =
        width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    if (alpha.empty() && count > 0) {
        alpha.assign(count, 0);
    }
    if (count == 0 || alpha.size() != count) {
        Log::Error("Texture::FromAlpha: " + std::to_string(alpha.size()) + " bytes do not make a " +
                   std::to_string(width) + "x" + std::to_string(height) + " alpha image");
        return nullptr;
    }
    return std::make_shared<Texture>(Key{}, width, height, TextureFormat::Alpha, std::move(alpha));
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, std::string& error) {
    std::string bytes;
    if (!FileReader::Read(path, kMaxImageBytes, bytes, error)) {
        return nullptr;
    }
    const auto* file = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0;
    int h = 0;
    int channels = 0;
    // Reads just the header, so the side limit below is applied before memory is taken for the
    // decoded pixels.
    if (!stbi_info_from_memory(file, size, &w, &h, &channels)) {
        error = path + ": not an image file (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (w > kMaxImageSide || h > kMaxImageSide) {
        error = path + ": the image is " + std::to_string(w) + "x" + std::to_string(h) +
                " pixels, larger than " + std::to_string(kMaxImageSide) + " a side";
        return nullptr;
    }
    // The final 4 makes stb convert to RGBA whatever the file holds; `channels` still receives the
    // file's own count.
    stbi_uc* data = stbi_load_from_memory(file, size, &w, &h, &channels, 4);
    if (!data) {
        error = path + ": cannot read the image (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    auto texture = std::make_shared<Texture>(Key{}, w, h, TextureFormat::Rgba, std::move(rgba));
    texture->name = path;
    return texture;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    std::string error;
    auto texture = LoadPng(path, error);
    if (!texture) {
        Log::Error(error);
    }
    return texture;
}

bool Texture::IsOpaque() const {
    // opaqueVersion_ starts at 0 and version_ at 1, so the first call scans. Later calls reuse the
    // answer until the pixels change.
    if (opaqueVersion_ != version_) {
        opaque_ = true;
        const size_t step = static_cast<size_t>(bytesPerPixel());
        // Visits the alpha bytes alone: offsets 3, 7, 11 and so on for RGBA, and every byte for an
        // alpha texture.
        for (size_t i = step - 1; i < pixels_.size(); i += step) {
            if (pixels_[i] != 255) {
                opaque_ = false;
                break;
            }
        }
        opaqueVersion_ = version_;
    }
    return opaque_;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // In a texture 10 wide, pixel (3, 2) has index 23, which is byte 92 in RGBA.
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (format_ == TextureFormat::Alpha) {
        return {1, 1, 1, pixels_[at] / 255.0f};
    }
    const uint8_t* p = &pixels_[at * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (format_ == TextureFormat::Alpha) {
        pixels_[at] = ToByte(color.a);
    } else {
        uint8_t* p = &pixels_[at * 4];
        p[0] = ToByte(color.r);
        p[1] = ToByte(color.g);
        p[2] = ToByte(color.b);
        p[3] = ToByte(color.a);
    }
    // Raised before it is stored, so the row's number is greater than any version() read earlier.
    rowVersions_[static_cast<size_t>(y)] = ++version_;
}

uint8_t* Texture::ChangeRows(int first, int end) {
    first = std::clamp(first, 0, height_);
    // Clamped against `first`, so a reversed range is empty: (5, 3) in a taller texture becomes
    // [5, 5). The version grows even then.
    end = std::clamp(end, first, height_);
    // The rows are stamped before the caller writes them, so the writing has to be done before a
    // backend next copies the texture.
    std::fill(rowVersions_.begin() + first, rowVersions_.begin() + end, ++version_);
    return pixels_.data() + static_cast<size_t>(first) * static_cast<size_t>(width_) *
                                static_cast<size_t>(bytesPerPixel());
}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error("Texture::SetPixels: " + std::to_string(pixels.size()) + " bytes for a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return;
    }
    pixels_ = std::move(pixels);
    std::fill(rowVersions_.begin(), rowVersions_.end(), ++version_);
}

// Gives one span from the first changed row to the last, unchanged rows between them included:
// changes in rows 2 and 7 give [2, 8).
Texture::RowSpan Texture::RowsChangedSince(uint64_t version) const {
    RowSpan span;
    for (int y = 0; y < height_; ++y) {
        if (rowVersions_[static_cast<size_t>(y)] > version) {
            // True just for the first changed row found; after it, `end` is past `first`.
            if (span.first == span.end) {
                span.first = y;
            }
            span.end = y + 1;
        }
    }
    return span;
}

}  // namespace engine
