#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace Reachling {

class PolygonMesh;

// Draws a platform's ground with the theme's ground material: a child "TexturedGround"
// carries a PolygonMesh of the platform's outline in place of the shape's flat fill.
class PlatformPattern : public engine::Component {
public:
    std::shared_ptr<engine::Material> groundMaterial;
    // The generated textured child, or none.
    engine::Ref<engine::GameObject> preview;
    // The mesh component on `preview`.
    engine::Ref<PolygonMesh> d;

    // Textures the 2D shape on this object: the first call adds the textured child one
    // sorting step behind the shape and removes the shape; a later call rebuilds that child's
    // mesh from the shape, if the shape is still there. Without a shape it does nothing.
    void GenerateTexture();
    // Removes the textured child at once and shows the shape, if any, in opaque black.
    void HideTexture();
    // Replaces any textured child (at the end of the frame) by a new one of `pointsV3`
    // (local space), one sorting order behind `sortingOrder` on layer `sortingID`.
    void GenerateTextureRuntime(const std::vector<engine::Vector3>& pointsV3, int sortingOrder,
                                int sortingID);

private:
    void CreatePreview(const std::vector<engine::Vector3>& outline, int sortingOrder,
                       int sortingID);
};

}  // namespace Reachling
