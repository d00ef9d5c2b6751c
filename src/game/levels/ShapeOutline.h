#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Shape2D;
}  // namespace engine

namespace Reachling {

class PolygonMesh;

// What a converter keeps of a 2D shape when it replaces the shape by a mesh.
struct ShapeOutline {
    // The polygon in the shape's local space, z = 0, in outline order.
    std::vector<engine::Vector3> outline;
    std::vector<engine::Vector3> worldVertices;
    engine::Color fillColor;
    int sortingOrder = 0;
    int sortingLayerID = 0;

    // Reads the shape, then destroys it at once: from then on only a mesh draws the polygon.
    static ShapeOutline Take(engine::Shape2D& shape);

    // Adds a PolygonMesh of this outline to `object`, drawn in `color` at the shape's sorting
    // position with a material of its own, and builds it. Returns the new component. The
    // outline's vertices move into the mesh: it is the last use of a taken outline.
    PolygonMesh& AddPolygonMesh(engine::GameObject& object, engine::Color color) &&;
};

}  // namespace Reachling
