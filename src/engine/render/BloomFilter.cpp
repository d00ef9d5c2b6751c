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
    // Shrink by averaging, keeping of each pixel only how far its brightness is above the
    // threshold, so a bright line glows and a mid-grey field does not.
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        float* cellRow =
            &bright_[static_cast<size_t>(y / step) * static_cast<size_t>(glowWidth_) * 3];
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            float r = p[0] / 255.0f;
            float g = p[1] / 255.0f;
            float b = p[2] / 255.0f;
            float luma = 0.2126f * r + 0.7152f * g + 0.0722f * b;
            if (luma <= threshold) {
                continue;
            }
            float share = (luma - threshold) * keep / luma;
            float* cell = cellRow + static_cast<size_t>(x / step) * 3;
            cell[0] += r * share;
            cell[1] += g * share;
            cell[2] += b * share;
        }
    }
    const float area = 1.0f / static_cast<float>(step * step);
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
