#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Affine2.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

// One posed instance of a skeleton. Pose the bones and slots (SetToSetupPose, then
// animations), then UpdateWorldTransforms; world transforms are in the skeleton's own space,
// where the root bones' parent is the identity.
class Skeleton {
public:
    struct Bone {
        Vector2 position;
        float rotation = 0;
        Vector2 scale = {1, 1};
        Affine2 world;
    };
    struct Slot {
        Color color = Color::White();
        int attachment = -1;
    };

    // `data` must not be null.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // By index, in the data's order.
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    // Every bone and slot back to its setup values (world transforms are left as they are).
    void SetToSetupPose();
    // Computes each bone's world transform from its pose and its parent's.
    void UpdateWorldTransforms();

    // The bone with this name, or null.
    const Bone* FindBone(std::string_view name) const;
    // The attachment a slot shows, or null.
    const AttachmentData* CurrentAttachment(int slot) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace engine
