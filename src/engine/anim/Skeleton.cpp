/*
 * Holds one pose of shared skeleton data and derives the bones' world transforms from it. Bones
 * and slots match the data's lists by index, so their vectors must keep their length. A changed
 * pose reaches `world` only through UpdateWorldTransforms.
 */
#include "engine/anim/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), bones_(data_->bones.size()), slots_(data_->slots.size()) {
    SetToSetupPose();
    UpdateWorldTransforms();
}

void Skeleton::SetToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& setup = data_->bones[i];
        bones_[i].position = setup.position;
        bones_[i].rotation = setup.rotation;
        bones_[i].scale = setup.scale;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = data_->slots[i].color;
        slots_[i].attachment = data_->slots[i].attachment;
    }
}

void Skeleton::UpdateWorldTransforms() {
    // Parents come before their children, so one pass in order sees every parent done.
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        Affine2 local = Affine2::FromPose(bone.position, bone.rotation, bone.scale);
        int parent = data_->bones[i].parent;
        // The parent stands on the left so that the local pose is applied first. Under a parent at
        // (10, 0) turned by 90 degrees, a child at (2, 0) lands at (10, 2).
        bone.world = parent < 0 ? local : bones_[static_cast<size_t>(parent)].world * local;
    }
}

const Skeleton::Bone* Skeleton::FindBone(std::string_view name) const {
    int index = data_->FindBone(name);
    return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

const AttachmentData* Skeleton::CurrentAttachment(int slot) const {
    // `at` throws for a slot out of range, a negative one included, which also covers the slot
    // index used below.
    int attachment = slots_.at(static_cast<size_t>(slot)).attachment;
    if (attachment < 0) {
        return nullptr;
    }
    return &data_->slots[static_cast<size_t>(slot)].attachments[static_cast<size_t>(attachment)];
}

}  // namespace engine
