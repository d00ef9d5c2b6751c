#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonGraphic;
}

namespace Reachling::UI {

// The lettering behind "WELL PLAYED!": in, a held pose, and out a second later.
class ContinueUIWellPlayedAnimation : public engine::Component {
public:
    engine::Ref<engine::SkeletonGraphic> wellPlayed;
    std::string intro = "intro";
    std::string idle = "idle";
    std::string outro = "outro";

    void Play();
};

}  // namespace Reachling::UI
