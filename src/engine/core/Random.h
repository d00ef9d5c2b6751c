#pragma once

#include <cstdint>

namespace engine {

// A seedable random source that gives the same sequence for the same seed on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();

private:
    uint64_t NextBits();
    uint64_t state_ = 0;
};

}  // namespace engine
