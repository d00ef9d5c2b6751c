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

// Adds a handle, first dropping the dead ones once the list has doubled since the last time,
// so a list that is never gathered stays proportional to what is alive.
template <class T>
void Append(std::vector<Ref<T>>& refs, size_t& sizeAfterCompaction, T& object, bool mayCompact) {
    if (mayCompact && refs.size() >= 2 * sizeAfterCompaction + 16) {
        Compact(refs);
        sizeAfterCompaction = refs.size();
    }
    refs.emplace_back(&object);
}

}  // namespace

const DrawList& RenderModule::Gather(Engine& engine) {
    drawList_.Clear();
    gathering_ = true;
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
    gathering_ = false;
    if (sawDead) {
        Compact(renderers_);
        renderersAtLastCompaction_ = renderers_.size();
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
        camerasAtLastCompaction_ = cameraRefs_.size();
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
    return drawList_;
}

void RenderModule::Register(Renderer& renderer) {
    // A renderer's Draw may create renderers while Gather walks the list by index.
    Append(renderers_, renderersAtLastCompaction_, renderer, !gathering_);
}

void RenderModule::Register(Camera& camera) {
    Append(cameraRefs_, camerasAtLastCompaction_, camera, !gathering_);
}

}  // namespace engine
