#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Reachling {

class PolygonMesh;

// Gathers the polygon meshes of a drawn group so that their meshes can be kept in one go.
class ShapeGroup : public engine::Component {
public:
    std::vector<engine::Ref<PolygonMesh>> allShapes;

    // Replaces `allShapes` by every PolygonMesh on this object and its active descendants,
    // in hierarchy order, and saves each one's mesh (PolygonMesh::SaveMesh).
    void SaveMeshes();
};

}  // namespace Reachling
