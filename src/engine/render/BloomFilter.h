#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/BloomSettings.h"

namespace engine {

// Works out a bloom glow from a drawn picture, on the CPU so every painter can use it: the
// picture is shrunk, everything below the threshold is dropped, and what is left is blurred.
// The result is an RGBA picture `downsample` times smaller (rounded up), to be stretched over
// the output and added to it. Buffers are kept, so a warm filter allocates nothing.
class BloomFilter {
public:
    // `pixels` is RGBA, 8 bits a channel, `pitch` bytes a row.
    void Build(const uint8_t* pixels, int width, int height, int pitch,
               const BloomSettings& settings);

    const std::vector<uint8_t>& glow() const { return glow_; }
    int glowWidth() const { return glowWidth_; }
    int glowHeight() const { return glowHeight_; }

private:
    void BlurPass(const std::vector<float>& from, std::vector<float>& to, int radius,
                  bool horizontal) const;

    std::array<float, 256> share_{};
    std::vector<float> bright_;
    std::vector<float> blurred_;
    std::vector<uint8_t> glow_;
    int glowWidth_ = 0;
    int glowHeight_ = 0;
};

}  // namespace engine
