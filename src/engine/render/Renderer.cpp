/*
 * Connects a drawable component to the render module and stamps its draw items with layer and
 * sorting state. Layer names are resolved to ids when set, and a material stays shared until a
 * caller asks for its own.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"

namespace engine {

Renderer::Renderer() {
    // The destructor needs no matching call: the module holds a Ref, and Gather drops handles
    // whose object is gone.
    Engine::Current().Module<RenderModule>().Register(*this);
}

const std::string& Renderer::sortingLayerName() const {
    return engine().Module<RenderModule>().sortingLayers().NameOf(sortingLayerID_);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    int id = engine().Module<RenderModule>().sortingLayers().FindId(name);
    if (id < 0) {
        Log::Warning("no sorting layer named \"" + std::string(name) + "\"; using Default", this);
        id = 0;
    }
    sortingLayerID_ = id;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Cleared so that the next material() call copies this one too, instead of changing it for its
    // other holders.
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : Material::Create();
        ownsMaterial_ = true;
    }
    return *material_;
}

DrawItem Renderer::MakeItem(const Texture* texture) const {
    DrawItem item;
    item.texture = texture;
    item.layer = gameObject().layer();
    item.sortingLayer = sortingLayerID_;
    item.sortingOrder = sortingOrder;
    item.depth = transform().position().z;
    return item;
}

}  // namespace engine
