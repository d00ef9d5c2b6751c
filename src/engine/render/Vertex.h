#pragma once

#include "engine/core/Math.h"

namespace engine {

// One corner of a triangle in a draw item. The position is in world units for world items and
// in screen pixels (origin bottom-left) for screen items; the colour multiplies the texture.
struct Vertex {
    Vector2 position;
    Color color = Color::White();
    Vector2 uv;
};

}  // namespace engine
