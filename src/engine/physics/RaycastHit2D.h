#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// One collider found by a cast. The collider pointer is valid until the collider is destroyed;
// use it at once or keep a Ref.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;       // where the cast shape first touches the collider, on its surface
    Vector2 normal;      // the collider's surface normal there
    Vector2 centroid;    // the cast shape's centre at that moment
    float distance = 0;  // travel from the origin; 0 for a collider touched at the start
    float fraction = 0;  // distance as a share of the cast's length (0 for a zero-length cast)

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
