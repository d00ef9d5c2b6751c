#pragma once

#include <string_view>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/Renderer.h"

namespace engine {

// A skeleton in the world: posed in the skeleton's own space, placed by its object's
// transform and drawn through the draw list with its renderer's sorting layer and order,
// tinted by `color` times the material's colour. Give it data with SetSkeletonData; while
// enabled, SkeletonSystem advances it every frame.
class SkeletonAnimation : public Renderer, public SkeletonPlayer {
public:
    SkeletonAnimation() : SkeletonPlayer(this) {}

    void OnEnable() override;
    void OnDisable() override;

    // The world box around what the last frame drew.
    Bounds bounds() const override;
    void Draw(DrawList& list) override;

    // Where a bone is in the world, from the last pose; false (out untouched) when the
    // skeleton has no such bone.
    bool FindBoneWorldPosition(std::string_view bone, Vector3& out) const;
};

}  // namespace engine
