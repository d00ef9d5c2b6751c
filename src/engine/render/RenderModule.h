#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/EdgeFringeCache.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class Camera;
class Renderer;

// Room in the draw list for some geometry: its items, vertices and indices.
struct DrawRoom {
    size_t items = 0;
    size_t vertices = 0;
    size_t indices = 0;

    DrawRoom& operator+=(const DrawRoom& more) {
        items += more.items;
        vertices += more.vertices;
        indices += more.indices;
        return *this;
    }
};

// Builds a frame's picture when one is about to be drawn (a window frame, a screenshot): asks
// every active renderer for its items, sorts them and records what every active camera sees.
// A backend's Painter then draws it. Frames nobody draws build nothing, so headless play pays
// nothing for pictures. Reach it with engine.Module<RenderModule>().
class RenderModule final {
public:
    // Builds the draw list and camera views of the current state, between frames. Returns the
    // draw list.
    const DrawList& Gather(Engine& engine);

    SortingLayers& sortingLayers() { return sortingLayers_; }
    const SortingLayers& sortingLayers() const { return sortingLayers_; }

    // The last gathered picture.
    const DrawList& drawList() const { return drawList_; }
    // Active cameras in drawing order (depth, then creation).
    const std::vector<CameraView>& cameras() const { return views_; }
    // The height in pixels of the pictures the frames are drawn into, which sets how wide an
    // edge's anti-aliasing fringe is in the world; until set (or set to 0), the screen's.
    void SetOutputHeight(int height) { outputHeight_ = std::max(height, 0); }
    // The screen size the views and screen-space items were gathered for.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // The next Gather leaves the draw list and the edge fringes room for as much again as that
    // picture has, and the draw list for the hidden geometry besides, so a mesh that appears
    // or grows later (a body stretching, a figure's pose) finds room without allocating; for a
    // level's set-up.
    void MakeRoomAfterNextGather() {
        fringes_.MakeRoomAfterNext();
        makeRoom_ = true;
    }
    // Geometry that appears only after a set-up's picture (a character's pooled parts, kept
    // hidden until used): every set-up leaves room for it too. Whoever adds room takes the
    // same back when its parts go.
    void AddRoomForHidden(const DrawRoom& room) { hiddenRoom_ += room; }
    void RemoveRoomForHidden(const DrawRoom& room);
    // The room a mesh of these counts takes drawn with its edge fringe: an item after it with
    // a quad on each outline edge, and a closed outline has no more edges than vertices.
    static DrawRoom RoomWithFringe(size_t items, size_t vertexCount, size_t indexCount) {
        return {2 * items, 5 * vertexCount, indexCount + 6 * vertexCount};
    }
    // Heap bytes the edge fringes of the gathered items hold.
    size_t fringeBytes() const { return fringes_.bytes(); }

    // Renderers and cameras call these from their constructors.
    void Register(Renderer& renderer);
    void Register(Camera& camera);
    // Live cameras in creation order, active or not (Camera::main walks these).
    template <class F>
    void ForEachCamera(F&& visit) const {
        for (const Ref<Camera>& ref : cameraRefs_) {
            if (Camera* camera = ref.Get()) {
                visit(*camera);
            }
        }
    }

private:
    SortingLayers sortingLayers_;
    DrawList drawList_;
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Camera>> cameraRefs_;
    // How many handles were left after the last clean-up of dead ones.
    size_t renderersAtLastCompaction_ = 0;
    size_t camerasAtLastCompaction_ = 0;
    bool gathering_ = false;
    bool makeRoom_ = false;
    DrawRoom hiddenRoom_;
    std::vector<const Camera*> activeCameras_;
    std::vector<CameraView> views_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int outputHeight_ = 0;
    EdgeFringeCache fringes_;
};

}  // namespace engine
