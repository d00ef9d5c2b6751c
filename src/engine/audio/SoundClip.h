#pragma once

#include <vector>

namespace engine {

// A mono sound held in memory as samples in [-1, 1] at the mixer's rate.
struct SoundClip {
    std::vector<float> samples;
    int sampleRate = 48000;

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

}  // namespace engine
