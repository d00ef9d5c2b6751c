/*
 * Finds or creates the canvas that lines share, and translates its sorting layer between name and
 * id. Only the id is stored, so names are looked up through the render module on each call.
 */
#include "engine/render/VectorLineCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderModule.h"

namespace engine {

VectorLineCanvas& VectorLineCanvas::Shared(Engine& engine) {
    // Every body line asks at every set-up; searching the scenes each time costs more than
    // the rest of a line's set-up.
    static Ref<VectorLineCanvas> last;
    // The remembered canvas must be alive, belong to this engine and sit in a scene that is not
    // unloading, or new lines would disappear along with that scene.
    if (VectorLineCanvas* canvas = last.Get();
        canvas && &canvas->engine() == &engine && !canvas->gameObject().scene().isUnloading()) {
        return *canvas;
    }
    VectorLineCanvas* canvas = engine.FindObjectOfType<VectorLineCanvas>(true);
    if (!canvas) {
        canvas = &engine.CreateObject("VectorCanvas").AddComponent<VectorLineCanvas>();
    }
    last = canvas;
    return *canvas;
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
