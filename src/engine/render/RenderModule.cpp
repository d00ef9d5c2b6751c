#include "engine/render/RenderModule.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Drops handles whose object is gone, keeping the order of the rest.
template <class T>
void Compact(std::vector<Ref<T>>& refs) {
    refs.erase(std::remove_if(refs.begin(), refs.end(),
                              [](const Ref<T>& r) { return r.Get() == nullptr; }),
               refs.end());
}

}  // namespace

void RenderModule::RunFrame(Engine& engine) {
    Gather(engine);
}

void RenderModule::Gather(Engine& engine) {
    drawList_.Clear();
    bool sawDead = false;
    // A renderer's Draw may create objects (and so renderers); index, since that can grow
    // the vector.
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* renderer = renderers_[i].Get();
        if (!renderer) {
            sawDead = true;
            continue;
        }
        if (renderer->IsActiveAndEnabled()) {
            renderer->Draw(drawList_);
        }
    }
    if (sawDead) {
        Compact(renderers_);
    }
    drawList_.Sort(sortingLayers_);

    activeCameras_.clear();
    sawDead = false;
    for (const Ref<Camera>& ref : cameraRefs_) {
        const Camera* camera = ref.Get();
        if (!camera) {
            sawDead = true;
        } else if (camera->IsActiveAndEnabled()) {
            activeCameras_.push_back(camera);
        }
    }
    if (sawDead) {
        Compact(cameraRefs_);
    }
    // Insertion sort: stable, in place, and there are only ever a few cameras.
    for (size_t i = 1; i < activeCameras_.size(); ++i) {
        for (size_t j = i; j > 0 && activeCameras_[j - 1]->depth > activeCameras_[j]->depth; --j) {
            std::swap(activeCameras_[j - 1], activeCameras_[j]);
        }
    }
    views_.clear();
    for (const Camera* camera : activeCameras_) {
        views_.push_back(camera->View());
    }
    screenWidth_ = engine.screen().width;
    screenHeight_ = engine.screen().height;
}

void RenderModule::Register(Renderer& renderer) {
    renderers_.emplace_back(&renderer);
}

void RenderModule::Register(Camera& camera) {
    cameraRefs_.emplace_back(&camera);
}

}  // namespace engine
