/*
 * Collects the group's meshes afresh at each call, then rebuilds and keeps each one, skipping
 * references that no longer resolve.
 */
#include "game/levels/ShapeGroup.h"

#include "engine/core/GameObject.h"
#include "game/levels/PolygonMesh.h"

namespace Reachling {

void ShapeGroup::SaveMeshes() {
    std::vector<PolygonMesh*> found;
    gameObject().GetComponentsInChildren(found);
    allShapes.assign(found.begin(), found.end());
    for (const auto& shape : allShapes) {
        if (shape) {
            shape->SaveMesh();
        }
    }
}

}  // namespace Reachling
