/*
 * Places an object on a named bone by carrying the bone's posed transform through the skeleton
 * object's own transform. It is registered with the SkeletonSystem while enabled. Follow reads the
 * bone's `world`, so world transforms must be up to date before it runs.
 */
#include "engine/anim/BoneFollower.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void BoneFollower::OnEnable() {
    engine().Module<SkeletonSystem>().Add(*this);
}

void BoneFollower::OnDisable() {
    engine().Module<SkeletonSystem>().Remove(*this);
}

void BoneFollower::Follow() {
    SkeletonAnimation* target = skeleton.Get();
    if (!target || !target->hasSkeleton()) {
        return;
    }
    const Skeleton& posed = target->skeleton();
    // A failed lookup is remembered as well, as index -1, so the search and its warning are not
    // repeated until the data or name changes.
    if (resolvedData_ != &posed.data() || resolvedName_ != boneName) {
        resolvedData_ = &posed.data();
        resolvedName_ = boneName;
        boneIndex_ = posed.data().FindBone(boneName);
        if (boneIndex_ < 0) {
            Log::Warning(
                "skeleton " + posed.data().source + " has no bone \"" + boneName + "\" to follow",
                this);
        }
    }
    if (boneIndex_ < 0) {
        return;
    }
    const Affine2& bone = posed.bones()[static_cast<size_t>(boneIndex_)].world;
    const Transform& origin = target->transform();
    Vector3 position = origin.TransformPoint(Vector3(bone.translation()));
    position.z = transform().position().z;
    transform().SetPosition(position);
    if (followRotation) {
        transform().SetRotation(origin.rotation() * Quaternion::Euler(0, 0, bone.rotation()));
    }
}

}  // namespace engine
