#pragma once

#include "game/ui/UICharacterAnimator.h"

namespace Reachling::UI {

// The lumberjack's figure: body, arm and log are three skeletons that play together.
class UICharacterAnimatorLumberjack : public UICharacterAnimator {
public:
    engine::Ref<engine::SkeletonGraphic> skeleton2;
    engine::Ref<engine::SkeletonGraphic> skeleton3;

protected:
    void PlayOnFigure(std::string_view name, bool loop) override;
    bool IdleLoopsAfterMove() const override { return stretchShouldLoop; }
};

}  // namespace Reachling::UI
