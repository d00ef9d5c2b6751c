#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/BloomSettings.h"

namespace engine {

enum class CameraClear : uint8_t {
    SolidColor,  // fills the target with the background colour first
    Nothing,     // draws over what earlier cameras drew
};

// What a camera sees this frame, copied from the Camera component when the frame's draw list
// is built, so drawing never touches a component that may be gone.
struct CameraView {
    Vector2 position;            // world centre of the view
    float orthographicSize = 5;  // half the visible height in world units
    uint32_t cullingMask = ~0u;  // engine layers drawn, one bit per layer
    Color backgroundColor = {0.19f, 0.3f, 0.47f, 1};
    CameraClear clear = CameraClear::SolidColor;
    float depth = 0;
    // A glow over the bright areas of what this camera drew (the camera's BloomEffect).
    bool bloom = false;
    BloomSettings bloomSettings;

    bool Sees(int layer) const {
        return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
    }
};

}  // namespace engine
