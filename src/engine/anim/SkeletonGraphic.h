#pragma once

#include <cstdint>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A skeleton drawn by a UI canvas, in its RectTransform with the skeleton's origin on the
// rectangle's pivot. It draws where a graphic of its place in the hierarchy draws, with the
// canvas's sorting, and takes the canvas groups' alpha. `color` (the graphic's) tints the
// whole skeleton. Give it data with SetSkeletonData; while enabled, SkeletonSystem advances it
// every frame. It does not catch touches unless `raycastTarget` is set.
class SkeletonGraphic : public Graphic, public SkeletonPlayer {
public:
    SkeletonGraphic() : SkeletonPlayer(this) { raycastTarget = false; }

    // The graphic's colour and alpha are the skeleton's.
    using Graphic::alpha;
    using Graphic::color;
    using Graphic::SetAlpha;

    // Canvas units per skeleton unit: skeletons are authored in world units.
    float scale = 100;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void BuildMesh(const Rect& rect, float pixelsPerUnit, UiMesh& mesh) override;
    bool ChangedSinceBuild(float pixelsPerUnit) const override;

private:
    uint64_t builtPose_ = 0;
    float builtScale_ = 0;
};

}  // namespace engine
