#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that takes presses. The event system gives a press to the first component with
// this interface on the touched graphic's object or above it. Click follows up only when the
// release is over the same handler and the press did not turn into a drag.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
};

}  // namespace engine
