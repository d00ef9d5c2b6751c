#pragma once

#include <cstdint>

namespace engine {

// This frame's clock. Scaled values follow the time scale; unscaled ones ignore it.
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
};

}  // namespace engine
