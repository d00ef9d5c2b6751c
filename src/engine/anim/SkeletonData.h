#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace engine {

// A bone's setup pose, relative to its parent: scale, then rotation (degrees,
// counter-clockwise), then translation.
struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    Vector2 position;
    float rotation = 0;
    Vector2 scale = {1, 1};
};

// What a slot can show: triangles in its bone's space. Vector shapes carry their fill in the
// vertex colours and have no texture; sprites name an image and carry uv within `region`.
struct AttachmentData {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    // Empty for vector shapes; otherwise the image's path.
    std::string texture;
    // Texture pixels from the bottom-left that the vertex uv (0..1) span; a zero size means the
    // whole texture.
    Rect region;
};

// A place in the draw order that shows one of its attachments (or none) on a bone.
struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();
    int attachment = -1;  // shown in the setup pose; -1 for none
    std::vector<AttachmentData> attachments;

    // The index of the attachment with this name, or -1.
    int FindAttachment(std::string_view attachmentName) const;
};

// A loaded skeleton: shared, never changed once loaded. Bones are ordered parents first;
// slots are in draw order, back to front.
struct SkeletonData {
    std::string source;  // where it was loaded from, for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Animation> animations;

    // Lookups that may fail: -1 or null when there is nothing by that name.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
};

}  // namespace engine
