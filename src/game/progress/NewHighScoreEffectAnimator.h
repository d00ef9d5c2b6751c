#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonGraphic;
}

namespace Reachling::UI {

// The burst on the new-best panel.
class NewHighScoreEffectAnimator : public engine::Component {
public:
    engine::Ref<engine::SkeletonGraphic> highScoreEffect;
    std::string highScore = "burst";

    void Init();
    void Play();
};

}  // namespace Reachling::UI
