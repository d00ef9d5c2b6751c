#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"

namespace engine {

class DrawList;

// Base of every component that draws in the world. While active and enabled, the render
// module calls Draw once per frame (after deferred destroys) and the renderer adds its items
// to the draw list. Renderers are visited in the order they were created.
class Renderer : public Component {
public:
    // Registers with the current engine's render module.
    Renderer();

    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    // The layer's name in the engine's SortingLayers.
    const std::string& sortingLayerName() const;
    // An unknown name logs a warning and selects "Default".
    void SetSortingLayerName(std::string_view name);
    int sortingOrder = 0;

    // The material shared with whoever else holds it; changing it changes them all.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call copies the shared one (or makes a
    // "Sprites/Default" one) so later changes touch only this renderer.
    Material& material();

    // The world-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;
    // Adds this frame's items. Called only while active and enabled.
    virtual void Draw(DrawList& list) = 0;

protected:
    // An item carrying this renderer's engine layer, sorting and depth (world z).
    DrawItem MakeItem(const Texture* texture) const;

private:
    int sortingLayerID_ = 0;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
