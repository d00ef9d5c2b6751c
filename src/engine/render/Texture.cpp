#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <stb/stb_image.h>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::atomic<uint64_t> nextUid{1};

}  // namespace

Texture::Texture(Key, int width, int height, std::vector<uint8_t> rgba)
    : width_(width),
      height_(height),
      pixels_(std::move(rgba)),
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
    return std::make_shared<Texture>(Key{}, width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Texture::FromPixels: " + std::to_string(rgba.size()) + " bytes do not make a " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
        return nullptr;
    }
    return std::make_shared<Texture>(Key{}, width, height, std::move(rgba));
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
    if (!stbi_info_from_memory(file, size, &w, &h, &channels)) {
        error = path + ": not an image file (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (w > kMaxImageSide || h > kMaxImageSide) {
        error = path + ": the image is " + std::to_string(w) + "x" + std::to_string(h) +
                " pixels, larger than " + std::to_string(kMaxImageSide) + " a side";
        return nullptr;
    }
    stbi_uc* data = stbi_load_from_memory(file, size, &w, &h, &channels, 4);
    if (!data) {
        error = path + ": cannot read the image (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    auto texture = std::make_shared<Texture>(Key{}, w, h, std::move(rgba));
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
    if (opaqueVersion_ != version_) {
        opaque_ = true;
        for (size_t i = 3; i < pixels_.size(); i += 4) {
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
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    rowVersions_[static_cast<size_t>(y)] = ++version_;
}

void Texture::SetAlpha(int x, int y, int width, int height, const uint8_t* alpha, int stride) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + width, width_);
    const int y1 = std::min(y + height, height_);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    for (int row = y0; row < y1; ++row) {
        const uint8_t* from = alpha + static_cast<ptrdiff_t>(row - y) * stride + (x0 - x);
        uint8_t* to = &pixels_[(static_cast<size_t>(row) * static_cast<size_t>(width_) +
                                static_cast<size_t>(x0)) *
                                   4 +
                               3];
        for (int n = x1 - x0; n > 0; --n, ++from, to += 4) {
            *to = *from;
        }
    }
    std::fill(rowVersions_.begin() + y0, rowVersions_.begin() + y1, ++version_);
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) {
        Log::Error("Texture::SetPixels: " + std::to_string(rgba.size()) + " bytes for a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return;
    }
    pixels_ = std::move(rgba);
    std::fill(rowVersions_.begin(), rowVersions_.end(), ++version_);
}

Texture::RowSpan Texture::RowsChangedSince(uint64_t version) const {
    RowSpan span;
    for (int y = 0; y < height_; ++y) {
        if (rowVersions_[static_cast<size_t>(y)] > version) {
            if (span.first == span.end) {
                span.first = y;
            }
            span.end = y + 1;
        }
    }
    return span;
}

}  // namespace engine
