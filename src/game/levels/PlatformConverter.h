#pragma once

#include "engine/core/Component.h"

namespace Reachling {

// Turns the 2D shape on its own object into a mesh, once.
class PlatformConverter : public engine::Component {
public:
    // Replaces the shape on this object: by the theme's textured ground when the object has a
    // PlatformPattern, otherwise by a black PolygonMesh with the shape's sorting. An object
    // without a shape is left as it is. Either way this converter is then removed at once, so
    // nothing may use it after the call.
    void ConvertShapes();
};

}  // namespace Reachling
