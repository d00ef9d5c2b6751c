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
            drawList_.SetSource(renderer->id().index);
            renderer->Draw(drawList_);
        }
    }
    drawList_.SetSource(0);
    gathering_ = false;
    if (sawDead) {
        Compact(renderers_);
        renderersAtLastCompaction_ = renderers_.size();
    }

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

    // Fringes are one output pixel wide as the first camera that sees the item shows it.
    const int outputHeight = outputHeight_ > 0 ? outputHeight_ : screenHeight_;
    const float aspect = screenHeight_ > 0
                             ? static_cast<float>(screenWidth_) / static_cast<float>(screenHeight_)
                             : 1.0f;
    fringes_.AddTo(drawList_, [this, outputHeight, aspect](const DrawItem& item) {
        EdgeFringeCache::View seen;
        auto view = std::find_if(views_.begin(), views_.end(),
                                 [&item](const CameraView& v) { return v.Sees(item.layer); });
        if (view != views_.end() && outputHeight > 0) {
            float halfHeight = view->orthographicSize;
            float halfWidth = halfHeight * aspect;
            seen.width = 2 * halfHeight / static_cast<float>(outputHeight);
            seen.visible = {view->position.x - halfWidth, view->position.y - halfHeight,
                            2 * halfWidth, 2 * halfHeight};
        }
        return seen;
    });
    drawList_.Sort(sortingLayers_);
    if (makeRoom_) {
        drawList_.Reserve(2 * drawList_.size() + hiddenRoom_.items,
                          2 * drawList_.vertices().size() + hiddenRoom_.vertices,
                          2 * drawList_.indices().size() + hiddenRoom_.indices);
        makeRoom_ = false;
    }
    return drawList_;
}

void RenderModule::RemoveRoomForHidden(const DrawRoom& room) {
    hiddenRoom_.items -= std::min(room.items, hiddenRoom_.items);
    hiddenRoom_.vertices -= std::min(room.vertices, hiddenRoom_.vertices);
    hiddenRoom_.indices -= std::min(room.indices, hiddenRoom_.indices);
}

void RenderModule::Register(Renderer& renderer) {
    // A renderer's Draw may create renderers while Gather walks the list by index.
    Append(renderers_, renderersAtLastCompaction_, renderer, !gathering_);
}

void RenderModule::Register(Camera& camera) {
    Append(cameraRefs_, camerasAtLastCompaction_, camera, !gathering_);
}

}  // namespace engine
