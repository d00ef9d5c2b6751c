#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that can be dragged. The event system picks the first one on the touched
// graphic's object or above it at the press; once the pointer has moved past the drag
// threshold it receives the drag until the release.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine
