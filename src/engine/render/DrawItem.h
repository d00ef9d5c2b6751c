#pragma once

#include <cstdint>

namespace engine {

class Texture;

// Which coordinates an item's vertices are in.
enum class DrawSpace : uint8_t {
    World,   // world units, seen through every camera whose culling mask holds the item's layer
    Screen,  // screen pixels of Engine::screen(), origin bottom-left, drawn after all cameras
};

// One batch of triangles in the draw list and where it sorts. Items are drawn per camera in
// the order sorting layer (by the layer's place in SortingLayers), sorting order, then depth
// (larger z, further from the camera, first); equal items keep the order they were added in.
struct DrawItem {
    // Null draws untextured triangles in their vertex colours. The texture must outlive the
    // frame it is drawn in (renderers hold theirs through their sprite or material).
    const Texture* texture = nullptr;
    DrawSpace space = DrawSpace::World;
    int layer = 0;         // engine layer of the object (0 to 31), tested against camera masks
    int sortingLayer = 0;  // a SortingLayers id
    int sortingOrder = 0;
    float depth = 0;  // world z
    // Polygon geometry whose outline gets an anti-aliasing fringe one output pixel wide (see
    // EdgeFringe) when the frame is gathered. Off for pictures whose edges are in their texture.
    bool fringe = false;
    // Who added it (set by DrawList: the drawing renderer's object index, 0 for none), so a
    // mesh that changes from frame to frame finds its fringe's storage again.
    uint32_t source = 0;

    // Filled in by DrawList::Add: the item's vertices and triangle indices in the list's arenas.
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Set by DrawList::AddAfter: the item this one is drawn right after.
    uint32_t follows = kNoItem;

    static constexpr uint32_t kNoItem = ~0u;
};

}  // namespace engine
