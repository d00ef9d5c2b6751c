/*
 * Carries a shape's geometry and sorting across its destruction and into a PolygonMesh. Take
 * copies everything first, and AddPolygonMesh then consumes the copy.
 */
#include "game/levels/ShapeOutline.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/PolygonMesh.h"

namespace Reachling {

ShapeOutline ShapeOutline::Take(engine::Shape2D& shape) {
    ShapeOutline taken;
    taken.outline.reserve(shape.vertices().size());
    for (engine::Vector2 v : shape.vertices()) {
        taken.outline.emplace_back(v.x, v.y, 0.0f);
    }
    shape.GetWorldVertices(taken.worldVertices);
    taken.fillColor = shape.fillColor;
    // The shape draws itself, so it is also the renderer whose sorting the mesh takes over.
    taken.sortingOrder = shape.sortingOrder;
    taken.sortingLayerID = shape.sortingLayerID();
    // Last, because the world vertices and sorting can be read only while the shape exists; the
    // caller's pointer is invalid afterwards.
    shape.engine().DestroyImmediate(&shape);
    return taken;
}

PolygonMesh& ShapeOutline::AddPolygonMesh(engine::GameObject& object, engine::Color color) && {
    auto& polygon = object.AddComponent<PolygonMesh>();
    polygon.worldVertices = std::move(worldVertices);
    polygon.CleanVertices();
    polygon.vertices = std::move(outline);
    // The colour comes from the caller; the taken `fillColor` is not applied here.
    polygon.color = color;
    polygon.generateMesh = true;
    polygon.sortLayerOrder = sortingOrder;
    polygon.sortLayerID = sortingLayerID;
    // Builds from the fields set above, so they all have to be in place first.
    polygon.MakeMesh();
    return polygon;
}

}  // namespace Reachling
