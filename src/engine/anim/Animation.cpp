/*
 * Samples an animation's channels at one time and writes the results into a skeleton's bones and
 * slots. Bone values are built from the setup pose, not from the bone's present value, so a second
 * animation keying the same property replaces the first one's result. World transforms are left
 * for the caller to update.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/Skeleton.h"

namespace engine {

void Animation::Apply(Skeleton& skeleton, float time) const {
    const SkeletonData& data = skeleton.data();
    for (const BoneChannel& channel : bones) {
        const BoneData& setup = data.bones[static_cast<size_t>(channel.bone)];
        Skeleton::Bone& bone = skeleton.bones()[static_cast<size_t>(channel.bone)];
        if (!channel.rotation.keys.empty()) {
            bone.rotation = setup.rotation + channel.rotation.Sample(time);
        }
        if (!channel.position.keys.empty()) {
            bone.position = setup.position + channel.position.Sample(time);
        }
        if (!channel.scale.keys.empty()) {
            // A setup scale of (2, 1) with a sampled factor of (0.5, 3) gives (1, 3).
            Vector2 factor = channel.scale.Sample(time);
            bone.scale = {setup.scale.x * factor.x, setup.scale.y * factor.y};
        }
    }
    for (const SlotChannel& channel : slots) {
        Skeleton::Slot& slot = skeleton.slots()[static_cast<size_t>(channel.slot)];
        if (!channel.color.keys.empty()) {
            slot.color = channel.color.Sample(time);
        }
        if (!channel.attachment.keys.empty()) {
            slot.attachment = channel.attachment.Sample(time);
        }
    }
}

}  // namespace engine
