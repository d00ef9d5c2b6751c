#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Graphic;

// One pointer event as the handlers see it. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the previous event of this press.
    Vector2 delta;
    // The graphic under the pointer when the event was raised (null when none).
    Ref<Graphic> hit;
    // Seconds of unscaled time when the event was raised.
    double time = 0;
};

}  // namespace engine
