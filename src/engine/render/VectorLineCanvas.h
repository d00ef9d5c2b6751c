#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/DrawItem.h"

namespace engine {

// The object vector lines draw on. Its lines take their sorting layer and order from it
// (unless a line overrides them), their engine layer from its object, and read their points
// as world units or screen pixels as its `space` says.
class VectorLineCanvas : public Component {
public:
    // The scene's canvas, created as an object named "VectorCanvas" in the active scene the
    // first time one is needed. It goes with its scene, and its lines with it.
    static VectorLineCanvas& Shared(Engine& engine);

    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    const std::string& sortingLayerName() const;
    // An unknown name logs a warning and selects "Default".
    void SetSortingLayerName(std::string_view name);
    int sortingOrder = 0;
    DrawSpace space = DrawSpace::World;

private:
    int sortingLayerID_ = 0;
};

}  // namespace engine
