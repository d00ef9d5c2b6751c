#include "engine/render/BloomFilter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

void BloomFilter::Build(const uint8_t* pixels, int width, int height, int pitch,
                        const BloomSettings& settings) {
    const int step = std::max(1, settings.downsample);
    glowWidth_ = width > 0 ? (width + step - 1) / step : 0;
    glowHeight_ = height > 0 ? (height + step - 1) / step : 0;
    const size_t cells = static_cast<size_t>(glowWidth_) * static_cast<size_t>(glowHeight_);
    bright_.assign(cells * 3, 0.0f);
    blurred_.resize(cells * 3);
    glow_.resize(cells * 4);
    if (cells == 0) {
        return;
    }
    const float threshold = std::clamp(settings.threshold, 0.0f, 0.999f);
    const float keep = 1.0f / (1.0f - threshold);
    // What a pixel of each brightness keeps, per unit of its 8-bit channels: only how far its
    // brightness is above the threshold, so a bright line glows and a mid-grey field does not.
    for (int l = 0; l < 256; ++l) {
        float luma = static_cast<float>(l) / 255.0f;
        share_[static_cast<size_t>(l)] =
            luma > threshold ? (luma - threshold) * keep / luma / 255.0f : 0.0f;
    }
    // Shrink by averaging every other pixel of every other row: the blur that follows hides
    // the difference, at a quarter of the reading.
    const int sample = step >= 2 ? 2 : 1;
    for (int y = 0; y < height; y += sample) {
        const uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        float* cellRow =
            &bright_[static_cast<size_t>(y / step) * static_cast<size_t>(glowWidth_) * 3];
        for (int x = 0; x < width; x += sample) {
            const uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            // Rec. 709 weights in 8-bit fixed point.
            int luma = (54 * p[0] + 183 * p[1] + 19 * p[2]) >> 8;
            float share = share_[static_cast<size_t>(luma)];
            if (share == 0.0f) {
                continue;
            }
            float* cell = cellRow + static_cast<size_t>(x / step) * 3;
            cell[0] += static_cast<float>(p[0]) * share;
            cell[1] += static_cast<float>(p[1]) * share;
            cell[2] += static_cast<float>(p[2]) * share;
        }
    }
    const float area = static_cast<float>(sample * sample) / static_cast<float>(step * step);
    for (float& v : bright_) {
        v *= area;
    }
    // Two box blurs each way come close to a Gaussian.
    const int radius = std::max(0, settings.radius);
    BlurPass(bright_, blurred_, radius, true);
    BlurPass(blurred_, bright_, radius, false);
    BlurPass(bright_, blurred_, radius, true);
    BlurPass(blurred_, bright_, radius, false);
    const float intensity = std::max(0.0f, settings.intensity);
    for (size_t i = 0; i < cells; ++i) {
        for (int c = 0; c < 3; ++c) {
            float v = std::min(1.0f, bright_[i * 3 + static_cast<size_t>(c)] * intensity);
            glow_[i * 4 + static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(v * 255.0f));
        }
        glow_[i * 4 + 3] = 255;
    }
}

void BloomFilter::BlurPass(const std::vector<float>& from, std::vector<float>& to, int radius,
                           bool horizontal) const {
    const int lines = horizontal ? glowHeight_ : glowWidth_;
    const int length = horizontal ? glowWidth_ : glowHeight_;
    const size_t stride = horizontal ? 3 : static_cast<size_t>(glowWidth_) * 3;
    const float weight = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        size_t start = horizontal ? static_cast<size_t>(line) * static_cast<size_t>(glowWidth_) * 3
                                  : static_cast<size_t>(line) * 3;
        for (int c = 0; c < 3; ++c) {
            // A running sum over the window; outside the picture counts as dark.
            float sum = 0;
            for (int i = 0; i <= std::min(radius, length - 1); ++i) {
                sum += from[start + static_cast<size_t>(i) * stride + static_cast<size_t>(c)];
            }
            for (int i = 0; i < length; ++i) {
                to[start + static_cast<size_t>(i) * stride + static_cast<size_t>(c)] = sum * weight;
                int enter = i + radius + 1;
                int leave = i - radius;
                if (enter < length) {
                    sum +=
                        from[start + static_cast<size_t>(enter) * stride + static_cast<size_t>(c)];
                }
                if (leave >= 0) {
                    sum -=
                        from[start + static_cast<size_t>(leave) * stride + static_cast<size_t>(c)];
                }
            }
        }
    }
}

}  // namespace engine
