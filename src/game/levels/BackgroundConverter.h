#pragma once

#include "engine/core/Component.h"

namespace Reachling {

// Turns a background drawn with 2D shapes into meshes, once.
class BackgroundConverter : public engine::Component {
public:
    // Replaces every 2D shape on this object and its descendants, inactive ones included, by
    // a PolygonMesh of the same outline, fill colour and sorting; then removes this converter
    // at once, so nothing may use it after the call.
    void ConvertShapes();
};

}  // namespace Reachling
