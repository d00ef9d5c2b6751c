#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A mono sound held in memory at the mixer's rate as 16-bit samples, full scale ±32767 for
// [-1, 1]: half the room of floats, with steps far below hearing.
struct SoundClip {
    std::vector<int16_t> samples;
    int sampleRate = 48000;

    static constexpr float kFullScale = 32767;
    // Sample i in [-1, 1].
    float At(size_t i) const { return static_cast<float>(samples[i]) / kFullScale; }
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

}  // namespace engine
