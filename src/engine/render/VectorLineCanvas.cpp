#include "engine/render/VectorLineCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"

namespace engine {

VectorLineCanvas& VectorLineCanvas::Shared(Engine& engine) {
    if (auto* canvas = engine.FindObjectOfType<VectorLineCanvas>(true)) {
        return *canvas;
    }
    return engine.CreateObject("VectorCanvas").AddComponent<VectorLineCanvas>();
}

const std::string& VectorLineCanvas::sortingLayerName() const {
    return engine().Module<RenderModule>().sortingLayers().NameOf(sortingLayerID_);
}

void VectorLineCanvas::SetSortingLayerName(std::string_view name) {
    int id = engine().Module<RenderModule>().sortingLayers().FindId(name);
    if (id < 0) {
        Log::Warning("no sorting layer named \"" + std::string(name) + "\"; using Default", this);
        id = 0;
    }
    sortingLayerID_ = id;
}

}  // namespace engine
