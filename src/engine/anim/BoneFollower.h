#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class SkeletonAnimation;

// Keeps its object on a bone of a world skeleton: every frame, right after the skeletons are
// posed, it takes the bone's world position (keeping its own z) and, with `followRotation`,
// the bone's world rotation. Without a skeleton, or with a bone the skeleton lacks, it stays
// where it is; the missing bone is logged once.
class BoneFollower : public Component {
public:
    Ref<SkeletonAnimation> skeleton;
    std::string boneName;
    bool followRotation = true;

    void OnEnable() override;
    void OnDisable() override;

    // Moves onto the bone now.
    void Follow();

private:
    // The bone's index, looked up again when the skeleton data or the name changes.
    const void* resolvedData_ = nullptr;
    std::string resolvedName_;
    int boneIndex_ = -1;
};

}  // namespace engine
